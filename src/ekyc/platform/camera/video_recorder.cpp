/*
 * Records camera frames to an H.264 MP4 file through a GStreamer pipeline. The constructor builds
 * and starts it, pushFrame feeds it timestamped frames without copying their planes, and finish
 * sends the end of stream. A timer polls the pipeline's bus for the end or an error, and both lead
 * to complete, which tears the pipeline down, checks the file and emits finished. The state goes
 * from recording through finishing to done, or straight to done on an error, and frames are
 * accepted only while recording.
 */
#include "platform/camera/video_recorder.h"

#include <QFileInfo>
#include <atomic>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "platform/camera_service.h"
#include "helpers/console.h"

namespace ekyc {
namespace {

// A plane's bytes while GStreamer holds them; its encoder thread lets go of them. GLib's locks
// (futexes) are invisible to the thread sanitizer, so the hand-over to that thread is stated
// here with a release store and an acquire load.
struct HeldPlane {
    // The member shares the caller's bytes and keeps them alive. The store comes last, so the
    // thread that acquires it sees them fully set.
    explicit HeldPlane(const QByteArray &planeBytes) : bytes(planeBytes) { handedOver.store(true, std::memory_order_release); }
    QByteArray bytes;
    std::atomic<bool> handedOver{false};
};

// Called by GStreamer when the last reference to a memory block goes, on whichever thread that
// happens.
void releaseHeldPlane(gpointer data)
{
    auto *held = static_cast<HeldPlane *>(data);
    // Only the ordering matters here; the loaded value is not used.
    [[maybe_unused]] const bool handedOver = held->handedOver.load(std::memory_order_acquire);
    delete held;
}

constexpr int busPollMs = 20;
// 15000 / 20 = 750 polls, so finishing may take about 15 seconds.
constexpr int finishTimeoutPolls = 15000 / busPollMs;

// Goes into the source's caps, while gstFormat describes each buffer. The two must name the same
// format for a layout, or the buffers would contradict the caps.
const char *gstFormatName(FrameLayout layout)
{
    switch (layout) {
    case FrameLayout::yuv420Planar: return "I420";
    case FrameLayout::yuv420Interleaved: return "NV21";
    case FrameLayout::bgra8888: return "BGRA";
    }
    return "I420";
}

GstVideoFormat gstFormat(FrameLayout layout)
{
    switch (layout) {
    case FrameLayout::yuv420Planar: return GST_VIDEO_FORMAT_I420;
    case FrameLayout::yuv420Interleaved: return GST_VIDEO_FORMAT_NV21;
    case FrameLayout::bgra8888: return GST_VIDEO_FORMAT_BGRA;
    }
    return GST_VIDEO_FORMAT_I420;
}

// The angle is clockwise and is first brought into 0 to 359: 270 and -90 both give "90l", a
// quarter turn to the left. Other angles than quarter turns leave the picture as it is.
const char *flipMethod(int rotateClockwise)
{
    switch (((rotateClockwise % 360) + 360) % 360) {
    case 90: return "90r";
    case 180: return "180";
    case 270: return "90l";
    default: return "identity";
    }
}

[[noreturn]] void fail(const QString &why)
{
    throw CameraException(QStringLiteral("videoRecordingFailed"), why);
}

} // namespace

// Returns at once when GStreamer is already initialized, so each user may call it. The error text
// is written only on failure, and error may be null.
bool ensureGStreamer(QString *error)
{
    GError *gerror = nullptr;
    if (gst_is_initialized() || gst_init_check(nullptr, nullptr, &gerror)) return true;
    if (error) *error = QString::fromUtf8(gerror ? gerror->message : "gst_init failed");
    if (gerror) g_error_free(gerror);
    return false;
}

VideoRecorder::VideoRecorder(const Options &options) : m_options(options)
{
    QString error;
    if (!ensureGStreamer(&error)) fail(error);
    if (options.width <= 0 || options.height <= 0 || options.framesPerSecond <= 0 || options.path.isEmpty())
        fail(QStringLiteral("invalid recording options"));

    // The file location is set as a property, never spliced into the pipeline text.
    const QByteArray description = QByteArray(
        "appsrc name=src is-live=true format=time ! videoconvert ! videoflip video-direction=") + flipMethod(options.rotateClockwise)
        + " ! videoconvert ! x264enc speed-preset=ultrafast tune=zerolatency key-int-max=30 "
          "! video/x-h264,profile=constrained-baseline ! mp4mux ! filesink name=sink";
    GError *gerror = nullptr;
    m_pipeline = gst_parse_launch(description.constData(), &gerror);
    // The parser can return a pipeline and an error together, so both are checked. The pipeline is
    // released before fail throws, because a constructor that throws gets no destructor call.
    if (!m_pipeline || gerror) {
        const QString why = QString::fromUtf8(gerror ? gerror->message : "cannot build the pipeline");
        if (gerror) g_error_free(gerror);
        if (m_pipeline) gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        fail(why);
    }
    // Lookup by name returns a reference of its own: this one is kept for pushing and dropped in
    // stopPipeline, the sink's is dropped right after use.
    m_source = gst_bin_get_by_name(GST_BIN(m_pipeline), "src");
    GstElement *sink = gst_bin_get_by_name(GST_BIN(m_pipeline), "sink");
    g_object_set(sink, "location", QFile::encodeName(options.path).constData(), nullptr);
    gst_object_unref(sink);

    GstCaps *caps = gst_caps_new_simple("video/x-raw",
        "format", G_TYPE_STRING, gstFormatName(options.layout),
        "width", G_TYPE_INT, options.width, "height", G_TYPE_INT, options.height,
        "framerate", GST_TYPE_FRACTION, options.framesPerSecond, 1, nullptr);
    // Set before the pipeline starts, so the elements behind the source can negotiate with the
    // first buffer. The source takes its own reference, hence the unref.
    g_object_set(m_source, "caps", caps, nullptr);
    gst_caps_unref(caps);

    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // Needed here, as the destructor does not run when the constructor throws.
        stopPipeline();
        fail(QStringLiteral("the recording pipeline does not start"));
    }
    connect(&m_busPoll, &QTimer::timeout, this, &VideoRecorder::pollBus);
    // Polling brings bus messages to this object's own thread, so the state and the finished
    // signal are not touched from GStreamer's threads.
    m_busPoll.start(busPollMs);
}

VideoRecorder::~VideoRecorder()
{
    // Destroying a recorder that is still recording sends no end of stream and emits no finished
    // signal; call finish and wait for the signal to get a complete file.
    stopPipeline();
}

// Frames that do not fit the options in size, format or plane layout are dropped without an error,
// and so are frames that come after finish.
void VideoRecorder::pushFrame(const ekyc_sdk::CameraImage &frame, qint64 timestampMs)
{
    if (m_state != State::recording || !m_source) return;
    if (frame.width != m_options.width || frame.height != m_options.height) return;
    // Timestamps must grow; a repeated one would make the muxer drop the frame.
    if (timestampMs <= m_lastTimestampMs) timestampMs = m_lastTimestampMs + 1;

    gsize offsets[GST_VIDEO_MAX_PLANES] = {};
    gint strides[GST_VIDEO_MAX_PLANES] = {};
    std::vector<QByteArray> parts;
    switch (m_options.layout) {
    case FrameLayout::yuv420Planar:
        // A missing bytesPerPixel counts as 1, so planar frames need not state it, whereas the
        // interleaved case below requires an explicit 2.
        if (frame.format != ekyc_sdk::ImageFormatGroup::yuv420 || frame.planes.size() != 3
            || frame.planes[1].bytesPerPixel.value_or(1) != 1) return;
        for (const auto &plane : frame.planes) parts.push_back(plane.bytes);
        for (int i = 0; i < 3; ++i) strides[i] = frame.planes[size_t(i)].bytesPerRow;
        break;
    case FrameLayout::yuv420Interleaved: {
        if (frame.format != ekyc_sdk::ImageFormatGroup::yuv420 || frame.planes.size() != 3
            || frame.planes[2].bytesPerPixel.value_or(1) != 2) return;
        // The V plane starts the interleaved chroma block and stops at its last sample; the
        // block's final (U) byte follows as a block of its own.
        const QByteArray &u = frame.planes[1].bytes;
        parts = {frame.planes[0].bytes, frame.planes[2].bytes};
        // In a 16-byte chroma block the V plane covers bytes 0 to 14 and the last U sample is byte
        // 15, so the pieces join up without a gap.
        if (!u.isEmpty()) parts.push_back(u.right(1));
        strides[0] = frame.planes[0].bytesPerRow;
        strides[1] = frame.planes[2].bytesPerRow;
        break;
    }
    case FrameLayout::bgra8888:
        if (frame.format != ekyc_sdk::ImageFormatGroup::bgra8888 || frame.planes.empty()) return;
        parts = {frame.planes[0].bytes};
        strides[0] = frame.planes[0].bytesPerRow;
        break;
    }

    // The planes go to GStreamer without a copy: each memory block holds a reference to its
    // (implicitly shared, never written) bytes until the encoder lets go of it.
    GstBuffer *buffer = gst_buffer_new();
    gsize total = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Offsets count through the blocks as if they were one. A 640x480 NV21 frame without
        // padding has blocks of 307200, 153599 and 1 bytes, so its chroma starts at 307200 and the
        // total is 460800.
        offsets[i] = total;
        auto *owner = new HeldPlane(parts[i]);
        const gsize size = gsize(owner->bytes.size());
        gst_buffer_append_memory(buffer, gst_memory_new_wrapped(
            GST_MEMORY_FLAG_READONLY, const_cast<char *>(owner->bytes.constData()), size, 0, size, owner,
            releaseHeldPlane));
        total += size;
    }
    // Tells the pipeline the real strides and offsets, since rows may be padded. NV21 has two
    // planes even though its bytes come in three blocks.
    gst_buffer_add_video_meta_full(buffer, GST_VIDEO_FRAME_FLAG_NONE, gstFormat(m_options.layout),
                                   guint(m_options.width), guint(m_options.height), guint(m_options.layout == FrameLayout::yuv420Interleaved ? 2 : parts.size()), offsets, strides);
    GST_BUFFER_PTS(buffer) = GstClockTime(timestampMs) * GST_MSECOND;
    GST_BUFFER_DURATION(buffer) = GST_SECOND / guint64(m_options.framesPerSecond);
    // The buffer is gone even when the push fails, so it must not be released here. The count and
    // last timestamp advance only for accepted frames.
    if (gst_app_src_push_buffer(GST_APP_SRC(m_source), buffer) == GST_FLOW_OK) {   // takes the buffer
        ++m_framesPushed;
        m_lastTimestampMs = timestampMs;
    }
}

// Returns before the file is ready; the result comes with the finished signal. With no frame
// pushed, that signal is emitted within this call. Further calls do nothing.
void VideoRecorder::finish()
{
    if (m_state != State::recording) return;
    m_state = State::finishing;
    m_finishPolls = 0;
    if (m_framesPushed == 0) {
        complete(false, QStringLiteral("no frame was recorded"));
        return;
    }
    // Lets the encoder drain and the muxer write the index an MP4 needs; pollBus sees the
    // end-of-stream message once the file sink is done.
    gst_app_src_end_of_stream(GST_APP_SRC(m_source));
}

void VideoRecorder::pollBus()
{
    if (!m_pipeline || m_state == State::done) return;
    GstBus *bus = gst_element_get_bus(m_pipeline);
    // Filtering discards other kinds of messages on the way, so they do not pile up on the bus.
    while (GstMessage *message = gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError *gerror = nullptr;
            gst_message_parse_error(message, &gerror, nullptr);
            const QString why = QString::fromUtf8(gerror ? gerror->message : "recording error");
            if (gerror) g_error_free(gerror);
            gst_message_unref(message);
            // The bus and message references are dropped before complete, which releases the
            // pipeline and runs the slots connected to finished.
            gst_object_unref(bus);
            complete(false, why);
            return;
        }
        gst_message_unref(message);
        if (m_state == State::finishing) {
            gst_object_unref(bus);
            complete(true, {});
            return;
        }
    }
    gst_object_unref(bus);
    // Counts only polls made while finishing, as finish resets the counter; poll 751 gives up.
    if (m_state == State::finishing && ++m_finishPolls > finishTimeoutPolls)
        complete(false, QStringLiteral("the video file was not finished in time"));
}

void VideoRecorder::complete(bool ok, const QString &error)
{
    m_busPoll.stop();
    // Comes before the file check, because going to the null state closes the file.
    stopPipeline();
    const QFileInfo file(m_options.path);
    // A clean end of stream is not enough: the file must also exist and hold data.
    m_succeeded = ok && file.exists() && file.size() > 0;
    if (!m_succeeded)
        console(QStringLiteral("Video recording failed: %1").arg(error.isEmpty() ? QStringLiteral("empty file") : error));
    // Set before the signal, so that a slot finds the recorder done and the result in place.
    m_state = State::done;
    emit finished(m_succeeded);
}

// Clears each pointer after releasing it, so complete and then the destructor can both call it.
void VideoRecorder::stopPipeline()
{
    if (m_source) {
        gst_object_unref(m_source);
        m_source = nullptr;
    }
    if (m_pipeline) {
        // GStreamer requires the null state before the last reference goes; reaching it also ends
        // the streaming threads.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
    }
}

} // namespace ekyc
