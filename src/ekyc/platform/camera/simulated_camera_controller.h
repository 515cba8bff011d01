#pragma once
#include <memory>

#include "helpers/clock.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/camera/video_recorder.h"
#include "platform/camera_service.h"

namespace ekyc {

// A controller over one scene camera. Once initialised it renders a frame of the camera's current
// shot at the camera's rate on the UI thread, shows it in the preview, hands it to the frame
// stream and, while recording, to the video encoder. On Android frames come as the sensor sees
// them (turned by the sensor orientation), elsewhere upright; frames are never mirrored, a front
// camera's preview is (off Android, where the preview is drawn from the frames), as the phones'
// camera stacks do.
// Its time is the module's Clock: frame ticks, the start-up and still delays and the position in
// a shot's sequence, so a test with a manual clock plays a sequence without waiting.
class SimulatedCameraController : public CameraController {
    Q_OBJECT
public:
    SimulatedCameraController(std::shared_ptr<SimulatedStage> stage, int cameraIndex, int opening,
                              ResolutionPreset preset, bool enableAudio);
    ~SimulatedCameraController() override;

    QCoro::Task<> prepareForVideoRecording() override;
    QCoro::Task<> initialize() override;
    QCoro::Task<> startImageStream(FrameHandler onFrame) override;
    QCoro::Task<> stopImageStream() override;
    QCoro::Task<QString> takePicture() override;
    QCoro::Task<> startVideoRecording() override;
    QCoro::Task<std::optional<QString>> stopVideoRecording() override;
    QCoro::Task<> dispose() override;
    QImage previewImage() const override { return m_preview; }

    // One tick of the frame clock: renders and delivers the current frame. Public for benchmarks.
    void deliverNextFrame();
    // Stops frames and any recording at once (the release's first half; also on destruction).
    void stopNow();

    QSize frameSize() const;     // as delivered
    QSize uprightSize() const;
    const SceneCamera &camera() const { return m_stage->scene.cameras[size_t(m_cameraIndex)]; }

private:
    bool deliversSensorFrames() const;
    bool mirrorsPreview() const;
    void ensureInitialized(const char *operation) const;
    void scheduleNextFrame();
    // Presses the scene's shutter key once, its delay after the first frame handed on.
    void pressShutterWhenDue(qint64 now);

    std::shared_ptr<SimulatedStage> m_stage;
    int m_cameraIndex;
    int m_opening;
    TimerHandle m_nextFrame;
    double m_nextFrameDueMs = 0;
    QString m_shot;
    qint64 m_shotStartMs = 0;
    QString m_previewPicture;
    QImage m_preview;
    FrameHandler m_onFrame;
    std::unique_ptr<VideoRecorder> m_recorder;
    qint64 m_recordingStartMs = 0;
    qint64 m_streamStartMs = -1;   // the clock when frames began to be handed on; -1: not yet
    bool m_shutterPressed = false;
    bool m_disposed = false;
};

} // namespace ekyc
