#include "capture/capture_back_id_notifier.h"

#include <QPointer>

#include "apis/api_errors.h"
#include "capture/capture_host_data.h"
#include "capture/call_once.h"
#include "capture/capture_routes.h"
#include "capture/close_capture.h"
#include "capture/partner_card_upload.h"
#include "context/module_context.h"
#include "context/qml_singleton.h"
#include "helpers/console.h"
#include "navigation/navigator_helper.h"

namespace ekyc {

CaptureBackIDNotifier::CaptureBackIDNotifier(ModuleContext &context, HolderRef<FrontCaptureResult> front)
    : m_context(context), m_front(std::move(front))
{
}

CaptureBackIDNotifier *CaptureBackIDNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<CaptureBackIDNotifier>();
}

void CaptureBackIDNotifier::setIsLoading(bool flag)
{
    m_isLoading = flag;
    emit changed();
}

void CaptureBackIDNotifier::setCapturedBackImage(const QImage &image)
{
    m_captured = image;
    m_isCaptured = true;
    emit changed();
}

void CaptureBackIDNotifier::setIsCapturedBackImage(bool flag)
{
    m_isCaptured = flag;
    emit changed();
}

void CaptureBackIDNotifier::setIsCaptureBackCameraError(bool flag)
{
    m_isError = flag;
    emit changed();
}

void CaptureBackIDNotifier::setCaptureBackCameraErrorMessage(const QString &message)
{
    m_errorMessage = message;
    emit changed();
}

QCoro::Task<void> CaptureBackIDNotifier::uploadImageBack(QObject *context, QImage image, std::function<void()> onSuccess)
{
    const QPointer<QObject> screen(context);
    const bool screenGiven = context != nullptr;
    setIsLoading(true);
    setCapturedBackImage(image);   // the capture window shows the picture while it uploads
    PartnerCardUpload upload;
    try {
        upload = co_await uploadPartnerCard(m_context, image, QStringLiteral("LegalIdBack"), QStringLiteral("back"));
    } catch (const std::exception &error) {
        console(QStringLiteral("Upload of the back picture failed: ") + QString::fromUtf8(error.what()));
        setIsLoading(false);
        setIsCapturedBackImage(false);
        co_return;
    }
    console(QStringLiteral("--RESPONSE UPLOAD--"));
    console(QString::fromUtf8(upload.body));
    setIsCapturedBackImage(false);

    QByteArray hostData;
    bool accepted = false;
    try {
        hostData = capturehostdata::afterBack(m_front->frontImagePath(), m_front->frontResponse().toUtf8(), upload.file,
                                              upload.body);
    } catch (const DecodeError &error) {
        console(QStringLiteral("The back reply is not JSON: ") + QString::fromUtf8(error.what()));
        setIsLoading(false);
        co_return;
    }
    try {
        m_model = CaptureBackIDModel::fromBody(upload.body);
        accepted = m_model.isSuccess();
    } catch (const DecodeError &error) {
        m_model = CaptureBackIDModel();
        console(QStringLiteral("The back reply cannot be read: ") + QString::fromUtf8(error.what()));
    }
    if (screenGiven && !screen) {
        setIsLoading(false);
        co_return;   // the customer left the capture meanwhile
    }

    // The accepted reply and the host's "true" both end the capture: it ends once.
    ModuleContext &module = m_context;
    const auto leave = callOnce([screen, onSuccess, &module] {
        if (screen && onSuccess) onSuccess();
        module.navigation().pushReplacementNamed(captureroutes::splash);
    });
    tellHost(std::move(hostData), leave);
    if (accepted) {
        m_isError = false;
        m_errorMessage.clear();
        leave();
    }
    setIsLoading(false);
}

QCoro::Task<void> CaptureBackIDNotifier::tellHost(QByteArray hostData, std::function<void()> leave)
{
    const CaptureAnswer answer = co_await closeCapture(m_context, std::move(hostData));
    if (answer == CaptureAnswer::close) leave();
}

} // namespace ekyc
