#pragma once
#include <QObject>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "callback/card_validation_callback.h"
#include "capture_common/camera_session.h"
#include "card_validation.h"

namespace ekyc {

class ModuleContext;
class PlatformInfo;
class ToastHelper;

// The screen state of an ID-card capture screen, shared by every such screen: the camera (see
// CameraSession), the card validator with its guide window, and the capture tap. A tap hands one
// picture to the validator (a still on iOS, the latest frame elsewhere), whose work runs off the
// UI thread; the validator then calls the screen's callback, which the feature supplies and which
// decides what happens to the picture (the upload, or a message).
//
// QML makes the feature's subclass on the capture screen; the camera opens when the screen is
// complete and is released when the screen goes.
class CardCaptureController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ekyc::CameraController *controller READ controller NOTIFY changed)
    Q_PROPERTY(bool isCameraInitialized READ isCameraInitialized NOTIFY changed)
    Q_PROPERTY(bool isValidating READ isValidating NOTIFY changed)
    // A tap on the capture control takes a picture (the camera has given a frame, none is being
    // analysed); the control looks disabled otherwise.
    Q_PROPERTY(bool canCapture READ canCapture NOTIFY changed)
    // Why the preview stays black, for the customer ("" while the camera works).
    Q_PROPERTY(QString cameraMessage READ cameraMessage NOTIFY changed)
    Q_PROPERTY(bool canSwitchCamera READ canSwitchCamera NOTIFY changed)
    // The screen in logical pixels; the guide window is worked out from it.
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenSizeChanged)
public:
    static inline const QString takePictureErrorPrefix = QStringLiteral("Error occured while taking picture: ");

    ~CardCaptureController() override;

    CameraController *controller() const { return m_session->controller(); }
    bool isCameraInitialized() const { return m_session->isCameraInitialized(); }
    bool isValidating() const { return m_isValidating; }
    bool canCapture() const { return m_session->latestFrame().has_value() && !m_isValidating && !isBusy(); }
    QString cameraMessage() const { return m_session->failure(); }
    bool canSwitchCamera() const { return m_session->canSwitchCamera(); }
    QSizeF screenSize() const { return m_screenSize; }
    void setScreenSize(QSizeF size);

    CameraSession &camera() { return *m_session; }
    ekyc_sdk::CardValidation *cardValidation() const { return m_validation.get(); }
    const ekyc_sdk::SdkConfigPtr &sdkConfig() const { return m_sdkConfig; }

    // The capture control. Ignored while a picture is being taken or analysed, while the feature
    // is busy (an upload), and before the first frame.
    Q_INVOKABLE void takePicture();
    QCoro::Task<> capture();
    // The switch icon: the other camera, which the validator is told about.
    Q_INVOKABLE void switchCamera();
    Q_INVOKABLE void disposeCamera() { m_session->disposeCamera(); }

    // The guide window of the card screens on a screen of `size`: 16 from the sides, 210 from the
    // top, 228 high.
    static ekyc_sdk::MaskView cardWindow(QSizeF size);

    void classBegin() override {}
    // The screen is shown: the validator is made and the camera opens.
    void componentComplete() override;

signals:
    void changed();
    void screenSizeChanged();

protected:
    // The cameras listed at start-up, their controllers from the host configuration's factory
    // for ID screens, the platform (a still on iOS) and the toasts: all the context's.
    CardCaptureController(ModuleContext &context, ekyc_sdk::ValidationStep step, QObject *parent);

    // The feature's part: its callback (made once, when the screen is complete), whether it is
    // busy with an earlier picture, what a tap with a frame at hand tells it, and what the
    // customer sees when a picture could not be analysed (the model is not loaded, the still
    // cannot be read).
    virtual std::unique_ptr<ekyc_sdk::CardValidationCallBack> makeCallback() = 0;
    virtual bool isBusy() const = 0;
    virtual void frameTaken() {}
    virtual void pictureNotAnalysed() {}

    void setValidationStep(ekyc_sdk::ValidationStep step) { m_sdkConfig->validationStep = step; }

private:
    void setValidating(bool flag);

    const PlatformInfo &m_platform;
    ToastHelper &m_toasts;
    ekyc_sdk::SdkConfigPtr m_sdkConfig = std::make_shared<ekyc_sdk::SdkConfig>();
    QSizeF m_screenSize;
    std::unique_ptr<CameraSession> m_session;
    // the callback outlives the validator that calls it
    std::unique_ptr<ekyc_sdk::CardValidationCallBack> m_callback;
    std::unique_ptr<ekyc_sdk::CardValidation> m_validation;
    bool m_isValidating = false;
};

} // namespace ekyc
