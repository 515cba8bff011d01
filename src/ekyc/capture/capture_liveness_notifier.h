#pragma once
#include <QImage>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace ekyc {

// The partner face video's state holder: the capture state of CaptureLiveness, its guidance line
// and the last frontal face seen while recording (kept across attempts).
//
// Capture states: 0 no acceptable face (record control disabled), 1 the face is acceptable (the
// customer may record), 2 recording, 4 processing the upload.
class CaptureLivenessNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int captureButtonState READ captureButtonState NOTIFY changed)
    Q_PROPERTY(QString livenessMessage READ livenessMessage NOTIFY changed)
public:
    enum CaptureState { waiting = 0, canRecord = 1, recording = 2, uploading = 4 };
    Q_ENUM(CaptureState)

    static CaptureLivenessNotifier *create(QQmlEngine *, QJSEngine *);

    int captureButtonState() const { return m_captureButtonState; }
    const QString &livenessMessage() const { return m_livenessMessage; }
    const QImage &captureLivenessImage() const { return m_captureLivenessImage; }

    void setLivenessMessage(const QString &text);
    void setSaptureButtonState(int value);
    void setCaptureLivenessImage(const QImage &image);
    void setIsCapturedLivenessImage() { emit changed(); }
    // State 0 and no message; the face picture stays.
    void clearData();
    // The video last handed to the host, kept where the host was told to read it until the next
    // recording starts (forgetHandedOverVideo) or the module ends.
    void keepHandedOverVideo(const QString &path);
    void forgetHandedOverVideo();
    ~CaptureLivenessNotifier() override;

signals:
    void changed();

private:
    friend class StateContainer;
    CaptureLivenessNotifier() = default;

    int m_captureButtonState = waiting;
    QString m_livenessMessage;
    QImage m_captureLivenessImage;
    QString m_handedOverVideo;
};

} // namespace ekyc
