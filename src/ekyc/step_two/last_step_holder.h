#pragma once
#include <QString>

namespace ekyc {

// Keeps the customer's last recorded step (the service's "lastStep"), which decides where the
// flow resumes after step two.
class LastStepHolder {
public:
    virtual void setLastStep(const QString &step) = 0;

protected:
    ~LastStepHolder() = default;
};

} // namespace ekyc
