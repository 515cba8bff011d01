#pragma once
#include <QCoro/QCoroTask>

#include "face_capture/face_screen_controller.h"

namespace ekyc {

class CaptureLivenessNotifier;
class ModuleContext;

// The state of "/capture_liveness": the front camera behind the oval, the face pipeline on its
// frames, guidance in the host's language until the face is acceptable, the record control, the
// eight-second recording with head-turn guidance (keeping a frontal still of the face), the upload
// to the partner service and the hand-over of the video, the still and the reply to the host with
// "close_capture". The capture state and the guidance line live in CaptureLivenessNotifier.
//
// Once the result is handed over the screen comes back to a live start (camera open, guidance,
// record control) whatever the host answers, however late, or if it never does; "true" then
// leaves for "/". The host is told also when the customer left the screen while the upload was
// out. The video stays where the host was told to read it until the next recording starts or
// the module ends. When the screen goes away its timers and throttles stop and the camera is
// released.
class CaptureLivenessController : public FaceScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
public:
    // The current module's, with the real face pipeline (QML makes it so).
    explicit CaptureLivenessController(QObject *parent = nullptr);
    // `makePipeline` empty: no pipeline (a test calls the callbacks itself).
    CaptureLivenessController(ModuleContext &context, FacePipelineFactory makePipeline, QObject *parent = nullptr);
    ~CaptureLivenessController() override;

    // When first shown: the pipeline, and 300 ms later the first reset.
    void onShown() override;
    // The record control: starts the recording when the face is acceptable (state 1).
    Q_INVOKABLE void record() { startVideoRecording(); }
    QCoro::Task<> startVideoRecording();
    // The close control: the camera is released (waited for), then as onBackPressed.
    Q_INVOKABLE void close() { closeScreen(); }
    // The system back: printed, then as onBackPressed.
    Q_INVOKABLE void onWillPop();
    // Leaves the capture: the camera goes, the state is cleared, the module's view is closed the
    // platform's way and the capture leaves for "/".
    QCoro::Task<> onBackPressed();

    void onFaceLivenessCallback(bool isValid, const QString &name);
    void onFaceDetectionCallback(bool isValid, double percent, const QImage &window);
    void _resetState();

protected:
    void openCamera(const CameraDescription &camera) override;

private:
    int state() const;
    void setState(int value);
    QString text(const QString &key) const;
    QCoro::Task<> closeScreen();
    QCoro::Task<> finishRecording();
    QCoro::Task<> uploadAndHandOver(QString videoFile);
    // The face picture beside the video; "" when no frontal face was kept or it cannot be written.
    static QCoro::Task<QString> writeFacePicture(ModuleContext &context, QImage face);

    ModuleContext &m_context;
    CaptureLivenessNotifier &m_holder;
    FacePipelineFactory m_makePipeline;
};

} // namespace ekyc
