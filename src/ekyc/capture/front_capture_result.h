#pragma once
#include <QString>

namespace ekyc {

// What the back photo's host data repeats of the front upload: the file and the reply's body.
class FrontCaptureResult {
public:
    virtual const QString &frontImagePath() const = 0;
    virtual const QString &frontResponse() const = 0;

protected:
    ~FrontCaptureResult() = default;
};

} // namespace ekyc
