/*
 * Takes the ID card's back photo through upload, reply check and handover to the host.
 * uploadImageBack joins the new file and reply with those the front holder kept, so the front
 * capture has to come first. tellHost then runs alongside, and both share one action that leaves
 * the screen. The setters emit one common signal, so QML reads all properties again after any
 * change.
 */
#include "capture/capture_back_id_notifier.h"

#include <QPointer>

#include "capture/capture_host_data.h"
#include "capture/call_once.h"
#include "capture/capture_routes.h"
#include "capture/close_capture.h"
#include "capture/partner_card_upload.h"
#include "context/module_context.h"
#include "context/qml_singleton.h"
#include "helpers/console.h"
#include "apis/reply_console.h"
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
    // The QPointer turns null when the screen is destroyed. This flag keeps that apart from a
    // caller that gave no screen: with a null context the upload goes on to the end, without
    // running onSuccess.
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
    printReply(m_context, QString(), upload.body);   // its shape: the reply names the customer
    setIsCapturedBackImage(false);

    FrontCaptureResult &front = *m_front;
    const auto reply = readPartnerReply(upload.body, QStringLiteral("back"), [&front, &upload] {
        return capturehostdata::afterBack(front.frontImagePath(), front.frontResponse().toUtf8(), upload.file, upload.body);
    });
    // Without a usable reply the host is not told and the screen stays open for another picture.
    if (!reply) {
        setIsLoading(false);
        co_return;
    }
    m_model = reply->model;
    if (screenGiven && !screen) {
        // The customer left the capture meanwhile, but the service has the photo: the host is
        // told all the same; its answer changes nothing here.
        setIsLoading(false);
        closeCapture(m_context, reply->hostData);   // not waited for
        co_return;
    }

    // The accepted reply and the host's "true" both end the capture: it ends once.
    ModuleContext &module = m_context;
    const auto leave = callOnce([screen, onSuccess, &module] {
        // onSuccess runs only while the screen lives; the move to "/" follows either way.
        if (screen && onSuccess) onSuccess();
        module.navigation().pushReplacementNamed(captureroutes::splash);
    });
    // Not awaited. If the host's "true" comes first, the leave() below does nothing, but an
    // accepted reply still clears the error.
    tellHost(reply->hostData, leave);
    if (reply->accepted) {
        // These two fields change without a signal of their own; setIsLoading(false) below emits
        // it.
        m_isError = false;
        m_errorMessage.clear();
        leave();
    }
    setIsLoading(false);
}

QCoro::Task<void> CaptureBackIDNotifier::tellHost(QByteArray hostData, std::function<void()> leave)
{
    const CaptureAnswer answer = co_await closeCapture(m_context, std::move(hostData));
    // Any other answer changes nothing, so after a reply that was not accepted the screen stays.
    if (answer == CaptureAnswer::close) leave();
}

} // namespace ekyc
