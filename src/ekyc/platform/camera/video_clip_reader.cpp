/*
 * Runs a video file through a GStreamer decoding pipeline and collects pictures from its end as
 * fast as they decode. Presentation times are compared with an evenly spaced grid to decide which
 * pictures to keep, and the gaps between kept pictures become their durations. The pipeline lives
 * only within the call, and its bus is read for an error before it is shut down.
 */
#include "platform/camera/video_clip_reader.h"

#include <QFile>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <stdexcept>

#include "platform/camera/video_recorder.h"

namespace ekyc {

std::vector<ClipFrame> readVideoClip(const QString &path, int framesPerSecond, int maxFrames)
{
    QString error;
    // Must come before any other GStreamer call, including the parsing of the pipeline.
    if (!ensureGStreamer(&error)) throw std::runtime_error(error.toStdString());
    if (!QFile::exists(path)) throw std::runtime_error(("video not found: " + path).toStdString());
    GError *gerror = nullptr;
    GstElement *pipeline = gst_parse_launch(
        "filesrc name=src ! decodebin ! videoconvert ! video/x-raw,format=BGRx ! appsink name=sink sync=false", &gerror);
    if (!pipeline) {
        const std::string why = gerror ? gerror->message : "cannot build the decoder";
        if (gerror) g_error_free(gerror);
        throw std::runtime_error(why);
    }
    GstElement *src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    // Set as a property, so spaces or "!" in a path are not parsed as pipeline text.
    g_object_set(src, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(src);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);

    std::vector<ClipFrame> frames;
    // At 10 frames a second the step is 100 ms. The lower bound of 1 avoids a division by zero.
    const GstClockTime step = GST_SECOND / guint64(std::max(1, framesPerSecond));
    GstClockTime nextKept = 0, lastPts = 0;
    while (int(frames.size()) < maxFrames) {
        // Null means the end of the stream, an error or ten seconds without a picture; the bus is
        // asked for an error after the loop.
        GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 10 * GST_SECOND);
        if (!sample) break;
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        const GstClockTime pts = GST_BUFFER_PTS_IS_VALID(buffer) ? GST_BUFFER_PTS(buffer) : nextKept;
        if (pts >= nextKept) {
            GstVideoInfo info;
            GstVideoFrame frame;
            if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
                // A kept picture first gets the nominal step as its duration; once the next one is
                // kept, that becomes the real gap, at least 1 ms. The last picture keeps the
                // nominal value.
                if (!frames.empty()) frames.back().durationMs = int(std::max<GstClockTime>(1, (pts - lastPts) / GST_MSECOND));
                // The QImage only wraps the mapped memory, so copy() is needed before the unmap
                // below.
                frames.push_back({QImage(static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)), info.width, info.height,
                                         GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32).copy(),
                                  int(step / GST_MSECOND)});
                gst_video_frame_unmap(&frame);
                lastPts = pts;
            }
            while (nextKept <= pts) nextKept += step;   // keep to the grid, whatever the source's rate
        }
        gst_sample_unref(sample);
    }
    GstBus *bus = gst_element_get_bus(pipeline);
    QString failure;
    // Read before the pipeline goes to the null state, which flushes its bus.
    if (GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
        GError *e = nullptr;
        gst_message_parse_error(message, &e, nullptr);
        failure = QString::fromUtf8(e ? e->message : "decoding error");
        if (e) g_error_free(e);
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    gst_object_unref(sink);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    // An error matters only when nothing was decoded; a clip that breaks off partway returns the
    // pictures it gave until then.
    if (frames.empty())
        throw std::runtime_error(("no picture in video " + path + (failure.isEmpty() ? QString() : ": " + failure)).toStdString());
    return frames;
}

} // namespace ekyc
