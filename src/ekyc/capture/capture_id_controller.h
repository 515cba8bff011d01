#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QtQml/qqmlregistration.h>

#include "capture_common/card_capture_controller.h"
#include "capture_common/card_outcomes.h"

namespace ekyc {

class CaptureBackIDNotifier;
class CaptureFrontIDNotifier;
class ModuleContext;

// The state of "/capture_front_id" and "/capture_back_id": the shared card-capture state (camera,
// validator, tap) with the partner's callback, the side's texts in the host's language and what
// the side's holder shows, and the back icon. The front screen also asks the host for the partner
// settings once its camera has started opening.
class CaptureIDController : public CardCaptureController {
    Q_OBJECT
    QML_ELEMENT
    // "front" or "back"; set by the screen when it is made.
    Q_PROPERTY(QString side READ sideName WRITE setSideName NOTIFY sideChanged)
    Q_PROPERTY(QString title READ title NOTIFY sideChanged)
    Q_PROPERTY(QString instruction READ instruction NOTIFY sideChanged)
    Q_PROPERTY(bool isIOS READ isIOS CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool showsCapturedPicture READ showsCapturedPicture NOTIFY changed)
    Q_PROPERTY(QImage capturedPicture READ capturedPicture NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
public:
    // As QML makes it: for the current module context.
    explicit CaptureIDController(QObject *parent = nullptr);
    explicit CaptureIDController(ModuleContext &context, QObject *parent = nullptr);

    CardSide side() const { return m_side; }
    QString sideName() const { return m_side == CardSide::front ? QStringLiteral("front") : QStringLiteral("back"); }
    void setSideName(const QString &name);

    QString title() const;
    QString instruction() const;
    bool isIOS() const;
    bool isLoading() const;
    bool showsCapturedPicture() const;
    QImage capturedPicture() const;
    bool isError() const;
    QString message() const;

    // The back icon. Front: the camera is released, the module's view closed the platform's way
    // and the capture leaves for "/". Back: the camera is released, the side cleared, and the
    // customer returns to the front.
    Q_INVOKABLE void onBackPressed() { leave(); }
    QCoro::Task<> leave();
    // The system back on the front screen: as the back icon.
    Q_INVOKABLE void onWillPop();

    void componentComplete() override;

signals:
    void sideChanged();

protected:
    std::unique_ptr<ekyc_sdk::CardValidationCallBack> makeCallback() override;
    bool isBusy() const override;
    void frameTaken() override;
    void pictureNotAnalysed() override;

private:
    ModuleContext &m_context;
    CaptureFrontIDNotifier &m_front;
    CaptureBackIDNotifier &m_back;
    CardSide m_side = CardSide::front;
};

} // namespace ekyc
