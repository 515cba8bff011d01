#pragma once
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "apis/models/response/capture_id_model.h"
#include "capture/front_capture_result.h"
#include "context/state_container.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class ModuleContext;

// The partner ID capture's back photo: as the front, but its host data carries both photos and
// both replies, and the capture ends on the splash route "/".
class CaptureBackIDNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isCapturedBackImage READ isCapturedBackImage NOTIFY changed)
    Q_PROPERTY(QImage capturedBackImage READ capturedBackImage NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isCaptureBackCameraError READ isCaptureBackCameraError NOTIFY changed)
    Q_PROPERTY(QString captureBackCameraErrorMessage READ captureBackCameraErrorMessage NOTIFY changed)
public:
    static CaptureBackIDNotifier *create(QQmlEngine *, QJSEngine *);

    bool isCapturedBackImage() const { return m_isCaptured; }
    const QImage &capturedBackImage() const { return m_captured; }
    bool isLoading() const { return m_isLoading; }
    bool isCaptureBackCameraError() const { return m_isError; }
    const QString &captureBackCameraErrorMessage() const { return m_errorMessage; }
    const CaptureBackIDModel &captureBackIDModel() const { return m_model; }

    // Uploads a validated back photo and hands both photos and both replies to the host with
    // "close_capture" (not waited for). A reply with "statusCode" 0, or the host answering "true"
    // (whatever the reply), releases the camera (`onSuccess`) and replaces the screen with "/",
    // once. `context` as for the front.
    QCoro::Task<void> uploadImageBack(QObject *context, QImage image, std::function<void()> onSuccess);

    void setIsLoading(bool flag);
    void setCapturedBackImage(const QImage &image);   // also marks it captured
    void setIsCapturedBackImage(bool flag);
    void setIsCaptureBackCameraError(bool flag);
    void setCaptureBackCameraErrorMessage(const QString &message);
    void setKaVROCameraImage() { emit changed(); }

signals:
    void changed();

private:
    friend class StateContainer;
    CaptureBackIDNotifier(ModuleContext &context, HolderRef<FrontCaptureResult> front);
    // Sends the host data; the host's "true" runs `leave` (release the camera, go to "/").
    QCoro::Task<void> tellHost(QByteArray hostData, std::function<void()> leave);

    ModuleContext &m_context;
    HolderRef<FrontCaptureResult> m_front;
    bool m_isCaptured = false;
    QImage m_captured;
    bool m_isLoading = false;
    bool m_isError = false;
    QString m_errorMessage;
    CaptureBackIDModel m_model;
};

} // namespace ekyc
