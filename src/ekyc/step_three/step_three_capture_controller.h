#pragma once
#include <QtQml/qqmlregistration.h>

#include "capture_common/card_capture_controller.h"
#include "step_three/ekyc_step_three_notifier.h"

namespace ekyc {

class ModuleContext;

// The state of "/step_three_front_camera" and "/step_three_back_camera": the shared card-capture
// state (camera, validator, tap) with step three's callback, and the screens' back icon.
class StepThreeCaptureController : public CardCaptureController {
    Q_OBJECT
    QML_ELEMENT
    // "front" or "back"; set by the screen when it is made.
    Q_PROPERTY(QString side READ sideName WRITE setSideName NOTIFY sideChanged)
public:
    // As QML makes it: for the current module context.
    explicit StepThreeCaptureController(QObject *parent = nullptr);
    explicit StepThreeCaptureController(ModuleContext &context, QObject *parent = nullptr);

    CardSide side() const { return m_side; }
    QString sideName() const { return m_side == CardSide::front ? QStringLiteral("front") : QStringLiteral("back"); }
    void setSideName(const QString &name);

    // The back icon: the camera is released, the side is cleared, and the customer returns to the
    // introduction (front) or to the front's review (back).
    Q_INVOKABLE void onBackPressed();

signals:
    void sideChanged();

protected:
    std::unique_ptr<ekyc_sdk::CardValidationCallBack> makeCallback() override;
    bool isBusy() const override;
    void frameTaken() override;
    void pictureNotAnalysed() override;

private:
    ModuleContext &m_context;
    EKycStepThreeNotifier &m_notifier;
    CardSide m_side = CardSide::front;
};

} // namespace ekyc
