#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "platform/camera/frame_builder.h"
#include "image/camera_image.h"

typedef struct _GstElement GstElement;

namespace ekyc {

// Encodes pushed camera frames into an H.264 MP4 file with GStreamer (appsrc, x264enc, mp4mux).
// Frames are copied into GStreamer buffers on the calling thread; encoding runs on GStreamer's
// own threads, so the UI thread only pays for the copy.
class VideoRecorder : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString path;
        int width = 0;                   // the frames' size, as delivered
        int height = 0;
        FrameLayout layout = FrameLayout::yuv420Planar;
        int framesPerSecond = 30;
        int rotateClockwise = 0;         // 0, 90, 180, 270: turns the frames upright in the file
    };

    // Builds and starts the pipeline; throws CameraException("videoRecordingFailed") when it cannot.
    explicit VideoRecorder(const Options &options);
    ~VideoRecorder() override;

    // Appends one frame shown `timestampMs` after the recording began. Frames of another size or
    // layout are dropped.
    void pushFrame(const ekyc_sdk::CameraImage &frame, qint64 timestampMs);
    int framesPushed() const { return m_framesPushed; }
    const QString &path() const { return m_options.path; }

    // Ends the stream; `finished` follows once the file is complete (true) or failed (false).
    void finish();
    bool isFinished() const { return m_state == State::done; }
    bool succeeded() const { return m_succeeded; }

signals:
    void finished(bool ok);

private:
    enum class State { recording, finishing, done };
    void pollBus();
    void stopPipeline();
    void complete(bool ok, const QString &error);

    Options m_options;
    GstElement *m_pipeline = nullptr;
    GstElement *m_source = nullptr;
    QTimer m_busPoll;
    State m_state = State::recording;
    bool m_succeeded = false;
    int m_framesPushed = 0;
    qint64 m_lastTimestampMs = -1;
    int m_finishPolls = 0;
};

// Makes sure GStreamer is initialised; false (with the reason) when it cannot be.
bool ensureGStreamer(QString *error = nullptr);

} // namespace ekyc
