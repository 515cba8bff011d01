/*
 * Drives a card capture screen from camera to verdict. componentComplete builds the callback and
 * the validator and opens the camera; a tap then passes one picture to the validator, which
 * reports through the callback. The session's change signal is forwarded as this object's own, so
 * one signal refreshes the bound properties. The configuration object is shared with the
 * validator, so later changes to the window or step are made in place.
 */
#include "capture_common/card_capture_controller.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>

#include "helpers/console.h"
#include "context/module_context.h"
#include "helpers/app_config.h"
#include "helpers/toast_helper.h"
#include "platform/platform_info.h"

namespace ekyc {

CardCaptureController::CardCaptureController(ModuleContext &context, ekyc_sdk::ValidationStep step, QObject *parent)
    : QObject(parent), m_platform(context.platform()), m_toasts(context.toasts()),
      m_session(std::make_unique<CameraSession>(context.cameras(), [&config = context.config()](const CameraDescription &camera) {
          // Holds the context's configuration by reference, so the context must outlive the
          // session.
          return config.getCameraController(camera);
      }))
{
    m_sdkConfig->validationStep = step;
    connect(m_session.get(), &CameraSession::changed, this, &CardCaptureController::changed);
    connect(m_session.get(), &CameraSession::shutterPressed, this, &CardCaptureController::takePicture);
}

CardCaptureController::~CardCaptureController()
{
    // The camera goes first; the validator then waits for a picture its worker is analysing.
    m_session.reset();
    m_validation.reset();
}

ekyc_sdk::MaskView CardCaptureController::cardWindow(QSizeF size)
{
    // The width leaves 16 on both sides: a screen 390 wide gives a window 358 wide.
    return {16, 210, size.width() - 32, 228};
}

void CardCaptureController::setScreenSize(QSizeF size)
{
    if (size == m_screenSize) return;
    m_screenSize = size;
    // The configuration is shared with the validator: the window follows the screen's size.
    m_sdkConfig->screenSize = size;
    m_sdkConfig->maskView = cardWindow(size);
    emit screenSizeChanged();
}

void CardCaptureController::componentComplete()
{
    if (const auto camera = m_session->currentCamera()) m_sdkConfig->cameraDescription = *camera;
    // makeCallback is virtual and belongs to the subclass, so it cannot be called from the
    // constructor. It must precede the validator, which receives the raw pointer, and the camera
    // opens last.
    m_callback = makeCallback();
    m_validation = std::make_unique<ekyc_sdk::CardValidation>(m_sdkConfig, m_callback.get());
    m_session->open();
}

void CardCaptureController::setValidating(bool flag)
{
    if (flag == m_isValidating) return;
    m_isValidating = flag;
    emit changed();
}

// Starts the coroutine without waiting; errors are handled inside it.
void CardCaptureController::takePicture() { capture(); }

QCoro::Task<> CardCaptureController::capture()
{
    const std::shared_ptr<CameraController> controller = m_session->sharedController();
    // Before componentComplete there is no validator, and after a release there is no controller;
    // a tap is dropped in both cases.
    if (m_isValidating || isBusy() || !m_validation || !controller) co_return;
    if (controller->value().isTakingPicture) co_return;
    // A copy, because the stream replaces the session's frame while this one is being analysed. On
    // iOS it only proves that the camera is delivering.
    const std::optional<CameraImage> frame = m_session->latestFrame();
    if (!frame) co_return;
    frameTaken();
    // Set before the first co_await, so a second tap during the wait is refused above.
    setValidating(true);
    const QPointer<CardCaptureController> self(this);
    try {
        if (m_platform.isIOS()) {
            const QString still = co_await controller->takePicture();
            // the camera's file is only read here: the upload writes its own, smaller picture
            const auto removeStill = qScopeGuard([still] { QFile::remove(still); });
            // The screen may have closed while the still was taken, and m_validation went with it.
            // The guard removes the file on this exit too.
            if (!self) co_return;
            co_await m_validation->detectFromFile(still);
        } else {
            co_await m_validation->detectInBackground(*frame);
        }
    } catch (const CameraException &error) {
        if (self) m_toasts.showError(takePictureErrorPrefix + error.toString());
    } catch (const std::exception &error) {
        console(QStringLiteral("The card picture was not analysed: ") + QString::fromUtf8(error.what()));
        if (self) pictureNotAnalysed();
    }
    // Reached after success and after either caught error, so the capture control is released
    // again.
    if (self) setValidating(false);
}

void CardCaptureController::switchCamera()
{
    const auto camera = m_session->switchCamera();
    // The validator hears of a new camera only when the session really switched; a refused switch
    // leaves it as it was.
    if (camera && m_validation) m_validation->changeCamera(*camera);
}

} // namespace ekyc
