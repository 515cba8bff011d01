/*
 * Uploads a card picture, keeps the decoded reply for the review screens and moves between the
 * capture and review routes. Both sides run through one upload coroutine, which shows the picture,
 * writes it to a temporary JPEG, sends it, judges the reply and then either sets the side's
 * message or opens its review. Each side has its own pictures, message and error flag, while the
 * loading flag is shared by both. State changes end in the same changed signal, so QML rereads the
 * properties after each one.
 */
#include "step_three/ekyc_step_three_notifier.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QUrl>

#include "apis/api_helper.h"
#include "capture_common/jpeg_file.h"
#include "context/module_context.h"
#include "helpers/build_settings.h"
#include "helpers/console.h"
#include "helpers/event_helper.h"
#include "helpers/outside_text.h"
#include "navigation/navigator_helper.h"
#include "context/qml_singleton.h"
#include "platform/temporary_files.h"
#include "platform/url_opener.h"
#include "helpers/toast_helper.h"

namespace ekyc {
namespace {

// Holds what differs between the two sides during an upload, so the upload itself needs no second
// copy.
struct SideWire {
    QString path;       // of the upload
    QString name;       // of the multipart file, without its ".jpeg"
    QString fileName;   // in the temporary-files directory
    QString reviewRoute;
};

SideWire wireOf(CardSide side)
{
    if (side == CardSide::front)
        return {EKycStepThreeNotifier::frontPath, QStringLiteral("front"), QStringLiteral("front.jpg"),
                EKycStepThreeNotifier::frontReviewRoute};
    return {EKycStepThreeNotifier::backPath, QStringLiteral("back"), QStringLiteral("back.jpg"),
            EKycStepThreeNotifier::backReviewRoute};
}

} // namespace

EKycStepThreeNotifier::EKycStepThreeNotifier(ModuleContext &context) : m_context(context) {}

EKycStepThreeNotifier *EKycStepThreeNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<EKycStepThreeNotifier>();
}

void EKycStepThreeNotifier::setIsLoading(bool flag)
{
    m_isLoading = flag;
    notify();
}

// The same picture goes to two places because they live for different times: captured is emptied
// when the upload ends, review is what the review screen draws afterwards. QImage shares its
// pixels, so the second copy costs little.
void EKycStepThreeNotifier::setCaptured(CardSide which, const QImage &image)
{
    SideState &state = side(which);
    state.captured = image;
    state.review = image;
    state.isCaptured = true;
    notify();
}

void EKycStepThreeNotifier::clearCaptured(CardSide which)
{
    SideState &state = side(which);
    state.captured = QImage();
    state.isCaptured = false;   // the review picture stays until the next upload of this side
    notify();
}

// Text and flag change together under one notification. An empty message therefore clears the
// error: showMessage(front, "") leaves no text and isError false.
void EKycStepThreeNotifier::showMessage(CardSide which, const QString &message)
{
    side(which).errorMessage = boundedText(message);   // may be the service's, of any length
    side(which).isError = !message.isEmpty();
    notify();
}

void EKycStepThreeNotifier::setCapturedFrontImage(const QImage &image) { setCaptured(CardSide::front, image); }
void EKycStepThreeNotifier::clearCapturedFrontImage() { clearCaptured(CardSide::front); }
void EKycStepThreeNotifier::setCapturedBackImage(const QImage &image) { setCaptured(CardSide::back, image); }
void EKycStepThreeNotifier::clearCapturedBackImage() { clearCaptured(CardSide::back); }

void EKycStepThreeNotifier::setIsCapturedFrontImage(bool flag)
{
    m_front.isCaptured = flag;
    notify();
}

void EKycStepThreeNotifier::setIsCapturedBackImage(bool flag)
{
    m_back.isCaptured = flag;
    notify();
}

// Stores the text as given and leaves isError alone, unlike showMessage, so a caller that wants
// the error shown sets the flag as well.
void EKycStepThreeNotifier::setCaptureFrontCameraErrorMessage(const QString &message)
{
    m_front.errorMessage = message;
    notify();
}

void EKycStepThreeNotifier::setIsCaptureFrontCameraError(bool flag)
{
    m_front.isError = flag;
    notify();
}

void EKycStepThreeNotifier::setCaptureBackCameraErrorMessage(const QString &message)
{
    m_back.errorMessage = message;
    notify();
}

void EKycStepThreeNotifier::setIsCaptureBackCameraError(bool flag)
{
    m_back.isError = flag;
    notify();
}

// Not a coroutine itself: it hands back the task of upload, whose by-value parameters own the
// picture and the callback across the suspensions.
QCoro::Task<void> EKycStepThreeNotifier::uploadImageFront(QObject *context, QImage image, std::function<void()> onSuccess)
{
    return upload(CardSide::front, context, std::move(image), std::move(onSuccess));
}

QCoro::Task<void> EKycStepThreeNotifier::uploadImageBack(QObject *context, QImage image, std::function<void()> onSuccess)
{
    return upload(CardSide::back, context, std::move(image), std::move(onSuccess));
}

// The stored reply is replaced before its status is judged, so a failed reply also overwrites the
// earlier one and its message can be read from the member. For example, "fail" is a failure for
// the front but not for the back.
bool EKycStepThreeNotifier::keepReply(CardSide which, const QByteArray &body)
{
    const json object = wire::parseObject(body);
    if (which == CardSide::front) {
        m_frontReply = CaptureFrontResponseModel::fromJson(object);
        // the front's status counts as a failure in any letter case
        return m_frontReply.status.toUpper() == QLatin1String("FAIL");
    }
    m_backReply = CaptureBackResponseModel::fromJson(object);
    // the back's status is compared as received: only "FAIL" is a failure
    return m_backReply.status == QLatin1String("FAIL");
}

QCoro::Task<void> EKycStepThreeNotifier::upload(CardSide which, QObject *context, QImage image,
                                                std::function<void()> onSuccess)
{
    const SideWire wire = wireOf(which);
    // The screen can be destroyed while the coroutine is suspended; QPointer then turns null,
    // where a raw pointer would dangle.
    const QPointer<QObject> screen(context);
    // Remembers whether there was a screen at all, since a null QPointer alone cannot tell a
    // closed screen from a call made without one. Without a context the upload runs to its end.
    const bool screenGiven = context != nullptr;
    setIsLoading(true);
    setCaptured(which, image);   // the capture window shows the picture while it uploads
    // Failure is assumed until a reply has been judged, so an exception anywhere in the try block
    // leaves the right values for the code after it.
    bool failed = true;
    QString message = uploadFailedMessage;
    try {
        // Encoding and writing run off the UI thread, which stays free to draw the progress.
        const QString file = m_context.temporaryFiles().filePath(wire.fileName);
        // the picture is personal data: it is not kept once the service has answered (or the upload failed)
        const auto removePicture = qScopeGuard([file] { QFile::remove(file); });
        // The removal guard already exists here, so a partly written file is deleted too if the
        // writing throws. It runs on leaving the try block, before the outcome is shown.
        co_await writeJpegFileOffThread(image, file);
        const HttpReply reply = co_await ApiHelper(m_context).upload(wire.path, file, wire.name);
        // Has to come before the message is chosen, because it fills the reply that the next line
        // reads.
        failed = keepReply(which, reply.bodyBytes);
        message = failed ? (which == CardSide::front ? m_frontReply.message : m_backReply.message) : QString();
    } catch (const std::exception &error) {
        // No reply to judge (refused connection, a body that is not the reply): the customer is
        // told and can capture again.
        console(QStringLiteral("Upload of the %1 picture failed: %2").arg(wire.name, QString::fromUtf8(error.what())));
    }
    if (screenGiven && !screen) co_return;   // the capture screen was left meanwhile
    // Empties the capture window after success and failure alike; the review picture is untouched
    // and still there for the review screen.
    clearCaptured(which);
    if (failed) {
        // A failure reply may carry no text, and passing an empty one on would clear the error
        // instead of showing it, hence the general message.
        showMessage(which, message.isEmpty() ? uploadFailedMessage : message);
    } else {
        // Removes the message a previous failed attempt may have left on this side.
        showMessage(which, QString());
        // The callback is optional, and calling an empty std::function would throw.
        if (onSuccess) onSuccess();   // releases the camera before the review opens
        m_context.navigation().pushReplacementNamed(wire.reviewRoute);
    }
    setIsLoading(false);
}

void EKycStepThreeNotifier::start() { m_context.navigation().pushNamed(QStringLiteral("/step_three_front_camera")); }

void EKycStepThreeNotifier::backToStepTwo() { m_context.navigation().goBackTo(QStringLiteral("/step_two")); }

void EKycStepThreeNotifier::openGeneralConditions()
{
    const QUrl link(m_context.settings().document(QStringLiteral("generalTransactionConditions")));
    UrlOpener &opener = m_context.urlOpener();
    // The link is opened only if the system reports that it can; a refusal at either step leads to
    // the same toast.
    const bool opened = opener.canOpen(link) && opener.open(link);
    if (!opened) m_context.toasts().show(pageNotFoundMessage);
}

void EKycStepThreeNotifier::confirmFront()
{
    m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_OCR_CMND_F"));
    m_context.navigation().pushNamed(QStringLiteral("/step_three_back_camera"));
}

void EKycStepThreeNotifier::retakeFront()
{
    m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_OCR_CMND_F_RETRY"));
    // Drops only the captured picture and its flag. The review picture stays until the next upload
    // starts, and the decoded reply until the next one is decoded.
    clearCapturedFrontImage();
    m_context.navigation().goBackTo(QStringLiteral("/step_three_front_camera"));
}

void EKycStepThreeNotifier::confirmBack()
{
    m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_OCR_CMND_B"));
    m_context.navigation().pushNamed(QStringLiteral("/step_three_liveeness_instruction"));
}

void EKycStepThreeNotifier::retakeBack()
{
    m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_OCR_CMND_B_RETRY"));
    clearCapturedBackImage();
    m_context.navigation().goBackTo(QStringLiteral("/step_three_back_camera"));
}

} // namespace ekyc
