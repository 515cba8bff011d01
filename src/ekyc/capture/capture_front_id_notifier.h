#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "apis/models/response/capture_id_model.h"
#include "capture/front_capture_result.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class ModuleContext;

// The partner ID capture's front photo: the picture shown while it uploads, the message under the
// capture window, the upload to the partner service and the reply handed to the host. The file
// and the reply stay for the back photo's host data.
class CaptureFrontIDNotifier : public QObject, public FrontCaptureResult {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isCapturedFrontImage READ isCapturedFrontImage NOTIFY changed)
    Q_PROPERTY(QImage capturedFrontImage READ capturedFrontImage NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isCaptureFrontCameraError READ isCaptureFrontCameraError NOTIFY changed)
    Q_PROPERTY(QString captureFrontCameraErrorMessage READ captureFrontCameraErrorMessage NOTIFY changed)
public:
    static CaptureFrontIDNotifier *create(QQmlEngine *, QJSEngine *);

    bool isCapturedFrontImage() const { return m_isCaptured; }
    const QImage &capturedFrontImage() const { return m_captured; }
    bool isLoading() const { return m_isLoading; }
    bool isCaptureFrontCameraError() const { return m_isError; }
    const QString &captureFrontCameraErrorMessage() const { return m_errorMessage; }
    const QString &frontImagePath() const override { return m_frontImagePath; }
    const QString &frontResponse() const override { return m_frontResponse; }
    const CaptureFrontIDModel &captureFrontIDModel() const { return m_model; }

    // Uploads a validated front photo and hands the file and the reply to the host with
    // "close_capture" (not waited for). A reply with "statusCode" 0 releases the camera
    // (`onSuccess`) and replaces the screen with the back photo's. The host answering "true"
    // releases the camera and closes the module's view. `context` is the capture screen: when it
    // has closed before the reply arrives, the reply is kept and handed to the host, whose answer
    // then changes nothing.
    QCoro::Task<void> uploadImageFront(QObject *context, QImage image, std::function<void()> onSuccess);

    // When the front screen is first shown: asks the host for the partner service's address and
    // tokens ("set_config" on "init_channel") and stores them (AppConfig::setConfigZnt). The
    // answer is printed with the tokens hidden; a failed call or an unreadable answer is printed
    // and leaves the settings as they were. Until the answer has arrived the partner settings
    // are `asked` (the capture control waits); with no partner address after it they are
    // `missing`, with an error under the capture window (the back icon stays the way out).
    QCoro::Task<void> getConfig();
    enum class PartnerSettings { asked, ready, missing };
    PartnerSettings partnerSettings() const { return m_partnerSettings; }

    void setIsLoading(bool flag);
    void setCapturedFrontImage(const QImage &image);   // also marks it captured
    void setIsCapturedFrontImage(bool flag);
    void setIsCaptureFrontCameraError(bool flag);
    void setCaptureFrontCameraErrorMessage(const QString &message);
    void setKaVROCameraImage() { emit changed(); }

signals:
    void changed();

private:
    friend class StateContainer;
    explicit CaptureFrontIDNotifier(ModuleContext &context);
    // Sends the host data and, when the host answers "true", releases the camera, closes the
    // module's view and leaves the capture for "/"; `closed` tells the upload it happened.
    QCoro::Task<void> tellHost(QByteArray hostData, std::function<void()> releaseCamera, std::shared_ptr<bool> closed);

    ModuleContext &m_context;
    bool m_isCaptured = false;
    QImage m_captured;
    bool m_isLoading = false;
    bool m_isError = false;
    QString m_errorMessage;
    QString m_frontImagePath;
    QString m_frontResponse;
    PartnerSettings m_partnerSettings = PartnerSettings::ready;   // a host that configured them itself
    CaptureFrontIDModel m_model;
};

} // namespace ekyc
