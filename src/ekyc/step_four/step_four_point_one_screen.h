#pragma once
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "components/ekyc_checked_button_model.h"
#include "components/ekyc_drop_down_button_model.h"

namespace ekyc {

class EKycStepFourNotifier;
class GlobalLoader;
class ModuleContext;

// The step 4.1 screen's own state: the load it starts when it opens (behind the global loading
// overlay), and what it offers when that load fails: the overlay goes away and the screen
// offers to load again, while the form stays closed and "Tiếp tục" disabled.
class StepFourPointOneScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    Q_PROPERTY(QList<ekyc::EKycCheckedButtonModel> genderItems READ genderItems CONSTANT)
    Q_PROPERTY(QList<ekyc::EKycCheckedButtonModel> usCitizenItems READ usCitizenItems CONSTANT)
    Q_PROPERTY(QList<ekyc::EKycDropDownButtonModel> usesItems READ usesItems CONSTANT)
public:
    // QML's: the current module context's holder and loader.
    explicit StepFourPointOneScreen(QObject *parent = nullptr);
    StepFourPointOneScreen(ModuleContext &context, QObject *parent = nullptr);

    bool loadFailed() const { return m_loadFailed; }
    QList<EKycCheckedButtonModel> genderItems() const;
    QList<EKycCheckedButtonModel> usCitizenItems() const;
    QList<EKycDropDownButtonModel> usesItems() const;

    // The screen opened, or the customer asks to load again.
    Q_INVOKABLE void load();

signals:
    void loadFailedChanged();

private:
    void setLoadFailed(bool failed);
    EKycStepFourNotifier &m_holder;
    GlobalLoader &m_loader;
    bool m_loadFailed = false;
};

} // namespace ekyc
