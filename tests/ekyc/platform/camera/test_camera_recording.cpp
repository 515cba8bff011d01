// Video recording: the frames delivered while recording become a playable MP4 whose frame count
// and duration match the recording time, upright, for each frame layout.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryFile>
#include <QTest>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "camera_test_support.h"
#include "platform/platform_info.h"
#include "platform/camera/simulated_camera_controller.h"
#include "platform/camera/video_recorder.h"

using namespace ekyc;
using namespace camera_test;

namespace {

// Records short clips from a simulated camera and decodes them again with GStreamer, so the
// finished file is judged rather than the recorder's own account. play() turns a file into a
// Playback, which the main test compares with the frames counted on the image stream, the elapsed
// time and the preview. Another test feeds a recorded clip back in as a scene's video shot, and
// the rest cover stopping, starting and disposing at awkward moments. Controllers are initialized
// before recording starts, and the platform is chosen before the service is built.
struct Playback {
    int frames = 0;
    QSize size;
    qint64 durationMs = 0;
    QImage middleFrame;
    QString error;
};

// Plays the file through GStreamer's decoders as fast as it can, counting decoded frames.
Playback play(const QString &path)
{
    Playback result;
    GError *error = nullptr;
    // No element here turns or scales the picture, so the size and pixels read below are those
    // stored in the file. BGRx gives one packed plane that QImage can read, and sync=false stops
    // appsink from holding frames back to playing speed.
    GstElement *pipeline = gst_parse_launch(
        "filesrc name=src ! decodebin ! videoconvert ! video/x-raw,format=BGRx ! appsink name=sink sync=false", &error);
    if (!pipeline) {
        result.error = QString::fromUtf8(error ? error->message : "no pipeline");
        return result;
    }
    // gst_bin_get_by_name() returns a new reference, so both src and sink need their own unref.
    // The location has to be set before the pipeline goes to PLAYING, when filesrc opens the file.
    GstElement *src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    g_object_set(src, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(src);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    std::vector<QImage> frames;
    // The pull returns null at the end of the stream, on an error, or after 10 seconds without a
    // frame. The bus is asked afterwards whether an error was the cause.
    while (GstSample *sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 10 * GST_SECOND)) {
        GstVideoInfo info;
        gst_video_info_from_caps(&info, gst_sample_get_caps(sample));
        result.size = QSize(info.width, info.height);
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        // Overwritten for each frame, so the last one decides: its start plus its own length is
        // the end of the clip. A last frame at 1400 ms lasting 40 ms gives 1440.
        result.durationMs = qint64((GST_BUFFER_PTS(buffer) + GST_BUFFER_DURATION(buffer)) / GST_MSECOND);
        // Takes the eleventh frame (index 10), past the start of the clip. If mapping it fails,
        // index 20 is tried next; a clip of ten frames or fewer leaves the image null.
        if (result.frames % 10 == 0 && result.middleFrame.isNull() && result.frames > 0) {
            GstVideoFrame frame;
            if (gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
                // The QImage only wraps the mapped memory, so copy() must come before the unmap.
                // The plane's stride is passed because rows may be padded beyond width * 4 bytes.
                result.middleFrame = QImage(static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)), info.width,
                                            info.height, GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32).copy();
                gst_video_frame_unmap(&frame);
            }
        }
        ++result.frames;
        gst_sample_unref(sample);
    }
    GstBus *bus = gst_element_get_bus(pipeline);
    // Read the error before the pipeline goes to NULL, since that change flushes the bus and the
    // message would be lost.
    if (GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
        GError *e = nullptr;
        gst_message_parse_error(message, &e, nullptr);
        result.error = QString::fromUtf8(e ? e->message : "error");
        if (e) g_error_free(e);
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    gst_object_unref(sink);
    // An element must be in the NULL state before its last reference is dropped.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return result;
}

std::shared_ptr<SimulatedCameraService> faceScene(const QString &layout)
{
    // The layout replaces %1, so the rows share one camera and one still picture and differ in how
    // the frames are laid out. A still picture also lets any recorded frame be compared with the
    // preview later.
    const QJsonObject scene = QJsonDocument::fromJson(QStringLiteral(R"({
        "cameras": [{"name": "1", "lensDirection": "front", "sensorOrientation": 270, "frameLayout": "%1", "shot": "face"}],
        "shots": {"face": {"picture": "face_center.png"}}, "initializeDelayMs": 0})").arg(layout).toUtf8()).object();
    return std::make_shared<SimulatedCameraService>(CameraScene::fromJson(scene, QStringLiteral(EKYC_TEST_SCENE_DIR)),
                                                    testPlatform(), SystemClock::shared());
}

} // namespace

class CameraRecordingTest : public QObject {
    Q_OBJECT
private slots:
    // play() calls GStreamer without initialising it. A failure here makes Qt Test skip all the
    // test functions.
    void initTestCase() { QVERIFY(ensureGStreamer()); }
    // Runs after every data row, failed ones included, so a platform set by one row does not reach
    // the next test.
    void cleanup() { testPlatform().setCurrent(Platform::other); }

    void recordsPlayableVideo_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("layout");
        QTest::newRow("android interleaved chroma") << int(Platform::android) << QStringLiteral("yuv420Interleaved");
        QTest::newRow("android planar") << int(Platform::android) << QStringLiteral("yuv420Planar");
        QTest::newRow("iOS BGRA") << int(Platform::iOS) << QStringLiteral("bgra8888");
    }

    void recordsPlayableVideo()
    {
        QFETCH(int, platform);
        QFETCH(QString, layout);
        testPlatform().setCurrent(Platform(platform));
        auto service = faceScene(layout);
        auto controller = service->createController(run(service->availableCameras())[0], ResolutionPreset::high, false);
        run(controller->prepareForVideoRecording());
        run(controller->initialize());
        // The stream starts before the recording and goes on after it; this flag keeps the frames
        // outside the recording time out of the count.
        bool recording = false;
        int framesWhileRecording = 0;
        run(controller->startImageStream([&](const CameraImage &) { if (recording) ++framesWhileRecording; }));

        run(controller->startVideoRecording());
        QVERIFY(controller->value().isRecordingVideo);
        recording = true;
        QElapsedTimer clock;
        clock.start();
        // qWait() keeps the event loop running while it waits, which a plain sleep would not do.
        QTest::qWait(1500);
        recording = false;
        // Taken before the stop call, so the time needed to finish the file does not count as
        // recording time.
        const qint64 recordedMs = clock.elapsed();
        const auto path = run(controller->stopVideoRecording());
        QVERIFY(!controller->value().isRecordingVideo);
        QVERIFY(path.has_value());
        QVERIFY(path->endsWith(QLatin1String(".mp4")));

        const Playback playback = play(*path);
        QVERIFY2(playback.error.isEmpty(), qPrintable(playback.error));
        QCOMPARE(playback.size, QSize(720, 1280));   // upright, whatever the sensor delivered
        // Every frame delivered while recording is in the file (the first and last may fall
        // either side of the switch), and the file lasts as long as the recording did.
        QVERIFY2(std::abs(playback.frames - framesWhileRecording) <= 2,
                 qPrintable(QStringLiteral("%1 decoded, %2 delivered").arg(playback.frames).arg(framesWhileRecording)));
        // The comparison above would also pass if the camera itself delivered far too few frames,
        // so the count is held against the clock too. At 30 frames per second, 1500 ms expects 45,
        // and 27 to 49 are accepted.
        const double expectedFrames = recordedMs * 30.0 / 1000.0;
        QVERIFY2(playback.frames >= expectedFrames * 0.6 && playback.frames <= expectedFrames * 1.1,
                 qPrintable(QStringLiteral("%1 frames for %2 ms").arg(playback.frames).arg(recordedMs)));
        // Catches frame times derived from a fixed rate: 30 frames delivered over 1500 ms but
        // stamped 1/30 s apart would last 1000 ms, 500 ms off.
        QVERIFY2(std::abs(playback.durationMs - recordedMs) < 250,
                 qPrintable(QStringLiteral("%1 ms of video for %2 ms").arg(playback.durationMs).arg(recordedMs)));

        // The picture is the upright face, not a turned one.
        // (a front camera's preview is mirrored off Android; the recording is what the lens sees)
        const QImage preview = controller->previewImage().scaled(playback.size);
        // Mirroring the preview a second time, left to right, undoes its own mirroring.
        const QImage expected = Platform(platform) == Platform::android ? preview : preview.mirrored(true, false);
        QVERIFY(!playback.middleFrame.isNull());
        int worst = 0;
        // Samples 7 rows by 7 columns, away from the edges. The worst point counts, not the
        // average, because a turned or mirrored face may differ in a few places only; the limit of
        // 60 leaves room for lossy coding.
        for (int y = 160; y < 1280; y += 160)
            for (int x = 90; x < 720; x += 90)
                worst = std::max(worst, colourDistance(playback.middleFrame.pixel(x, y), expected.pixel(x, y)));
        QVERIFY2(worst < 60, qPrintable(QString::number(worst)));
        QFile::remove(*path);
        run(controller->dispose());
    }

    // A recorded clip played back as a scene's video shot: decoded frames, shown over time.
    void videoShotPlaysAClip()
    {
        const QJsonObject turning = QJsonDocument::fromJson(QStringLiteral(R"({
            "cameras": [{"name": "1", "lensDirection": "front", "sensorOrientation": 270, "shot": "turn"}],
            "shots": {"turn": {"sequence": [{"picture": "face_turned_left.png", "ms": 400}, {"picture": "nobody.png", "ms": 400}]}},
            "initializeDelayMs": 0})").toUtf8()).object();
        auto recordingService = std::make_shared<SimulatedCameraService>(
            CameraScene::fromJson(turning, QStringLiteral(EKYC_TEST_SCENE_DIR)), testPlatform(), SystemClock::shared());
        auto recorder = recordingService->createController(run(recordingService->availableCameras())[0], ResolutionPreset::low, false);
        run(recorder->initialize());
        run(recorder->startVideoRecording());
        // Longer than the 800 ms sequence, so both pictures get into the clip and the preview has
        // a change to show later.
        QTest::qWait(1000);
        const auto clip = run(recorder->stopVideoRecording());
        QVERIFY(clip);

        // The clip is named by its bare file name, and its directory is passed to fromJson() as
        // the base to find it in.
        const QJsonObject playing{{QStringLiteral("cameras"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("0")},
                                                                                    {QStringLiteral("shot"), QStringLiteral("clip")}}}},
                                  {QStringLiteral("shots"), QJsonObject{{QStringLiteral("clip"), QJsonObject{
                                      {QStringLiteral("video"), QFileInfo(*clip).fileName()}, {QStringLiteral("fps"), 10}}}}},
                                  {QStringLiteral("initializeDelayMs"), 0}};
        const CameraScene scene = CameraScene::fromJson(playing, QFileInfo(*clip).absolutePath());
        const SceneShot &shot = scene.shots.at(QStringLiteral("clip"));
        // about a second at 10 per second; a loaded machine delivers fewer frames into the clip
        QVERIFY2(shot.frames.size() >= 3 && shot.frames.size() <= 11, qPrintable(QString::number(shot.frames.size())));
        int total = 0;
        for (const SceneFrame &frame : shot.frames) {
            QVERIFY(frame.durationMs > 0);
            total += frame.durationMs;
        }
        QVERIFY2(total >= 500 && total <= 1300, qPrintable(QString::number(total)));   // the clip's length
        QCOMPARE(scene.clipPictures.at(shot.frames[0].picture).size(), QSize(288, 352));   // low preset, upright

        auto service = std::make_shared<SimulatedCameraService>(scene, testPlatform(), SystemClock::shared());
        auto player = service->createController(run(service->availableCameras())[0], ResolutionPreset::high, false);
        run(player->initialize());
        QSet<qint64> pictures;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            // cacheKey() identifies the image data, so copies of one image count once and the set
            // grows when the preview hands out other data.
            pictures.insert(player->previewImage().cacheKey());
            QTest::qWait(20);
        }
        QVERIFY2(pictures.size() >= 2, "the preview did not move with the clip");
        QFile::remove(*clip);

        // A file that is no video is a scene error that names the shot.
        QTemporaryFile notVideo;
        QVERIFY(notVideo.open());
        notVideo.write("not a video");
        // Without the flush the text could still sit in Qt's buffer and the loader would meet an
        // empty file.
        notVideo.flush();
        // A copy of the scene that loaded above with its shots section replaced, so the cameras
        // cannot be the reason for the exception.
        QJsonObject broken = playing;
        broken[QStringLiteral("shots")] = QJsonObject{{QStringLiteral("clip"), QJsonObject{{QStringLiteral("video"), notVideo.fileName()}}}};
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, CameraScene::fromJson(broken, QFileInfo(*clip).absolutePath()));
    }

    void stopWithoutRecordingGivesNoFile()
    {
        auto service = faceScene(QStringLiteral("yuv420Planar"));
        auto controller = service->createController(run(service->availableCameras())[0], ResolutionPreset::high, false);
        run(controller->initialize());
        // Stopping an idle camera is an empty answer, not an exception.
        QCOMPARE(run(controller->stopVideoRecording()), std::nullopt);
    }

    void secondStartIsACameraError()
    {
        auto service = faceScene(QStringLiteral("yuv420Planar"));
        auto controller = service->createController(run(service->availableCameras())[0], ResolutionPreset::high, false);
        run(controller->initialize());
        run(controller->startVideoRecording());
        // The refused start must leave the first recording running: the stop below still has to
        // return its path.
        QVERIFY_THROWS_EXCEPTION(CameraException, run(controller->startVideoRecording()));
        QTest::qWait(200);
        const auto path = run(controller->stopVideoRecording());
        QVERIFY(path);
        QFile::remove(*path);
    }

    void releaseWhileRecordingLeavesNoFile()
    {
        auto service = faceScene(QStringLiteral("yuv420Planar"));
        auto controller = service->createController(run(service->availableCameras())[0], ResolutionPreset::high, false);
        run(controller->initialize());
        run(controller->startVideoRecording());
        QTest::qWait(200);
        // dispose() has to end the recording by itself. Both flags drop, and a later stop finds
        // nothing to hand over instead of throwing.
        run(controller->dispose());
        QVERIFY(!controller->value().isRecordingVideo);
        QVERIFY(!controller->value().isInitialized);
        QCOMPARE(run(controller->stopVideoRecording()), std::nullopt);
    }
};

QTEST_MAIN(CameraRecordingTest)
#include "test_camera_recording.moc"
