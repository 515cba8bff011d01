#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class NavigatorHelper;

// The face video's state holder: the capture state of the recording screen and its guidance
// line. It lives for the module's lifetime; the recording screen drives it.
//
// Capture states: 0 stopped (after a failure, or cleared), 1 waiting for a valid face,
// 2 recording, 3 unused, 4 processing the upload, 5 face accepted and the countdown running,
// 6 countdown over, recording may start.
class EKycStepThreeLivenessNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int captureButtonState READ captureButtonState NOTIFY changed)
    Q_PROPERTY(QString livenessMessage READ livenessMessage NOTIFY changed)
public:
    enum CaptureState { stopped = 0, waitingForFace = 1, recording = 2, unused = 3, uploading = 4, countingDown = 5,
                        readyToRecord = 6 };
    Q_ENUM(CaptureState)

    static EKycStepThreeLivenessNotifier *create(QQmlEngine *, QJSEngine *);

    int captureButtonState() const { return m_captureButtonState; }
    const QString &livenessMessage() const { return m_livenessMessage; }

    void setLivenessMessage(const QString &text);
    void setSaptureButtonState(int value);
    // State 0 and no message.
    void clearData();

    // The instruction screen's actions: "Bắt đầu" opens the recording screen; the step
    // indicator's back arrow returns to the start of step three.
    Q_INVOKABLE void startRecordingScreen();
    Q_INVOKABLE void backToStepThree();

signals:
    void changed();

private:
    // Only the state container makes one (QML takes it through create(), never by constructing).
    friend class StateContainer;
    explicit EKycStepThreeLivenessNotifier(NavigatorHelper &navigation) : m_navigation(navigation) {}

    NavigatorHelper &m_navigation;
    int m_captureButtonState = waitingForFace;
    QString m_livenessMessage;
};

} // namespace ekyc
