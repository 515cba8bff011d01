// The face video's upload against the sandbox over TLS: the recorded MP4 goes out as the service
// expects it, and each answer of the service (or of the network) ends where the customer should
// see it: step four, or the "Thông báo" dialog with the service's text or the screen's own.
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include "apis/api_helper.h"
#include "flow_test_support.h"
#include "helpers/app_data.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"
#include "liveness_test_support.h"
#include "navigation/navigator_helper.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// Three rows expect this text: LIVE-04, and the two HTTP 500 rows, so a server error ends in the
// same dialog whether or not its body is JSON.
const QString kDefaultFailure = QStringLiteral("Không nhận diện được khuôn mặt, vui lòng thử lại");

// A settings file giving the video upload a second and a half to the reply instead of two minutes.
QString shortVideoDeadline(const QTemporaryDir &dir)
{
    // The QFile closes when the function returns, so the settings are on disk before the caller
    // hands the path on.
    const QString path = dir.filePath(QStringLiteral("deadline.json"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(R"({"network": {"videoUploadTimeoutMs": 1500}})");
    return path;
}

// Looks from the bottom entry up and takes the first alert. Paragraphs are joined with "|", so a
// dialog with a second paragraph cannot equal a one-paragraph expectation. With no alert open the
// result is empty, which keeps the polling in answers() waiting.
QString alertText(const Navigator &navigator)
{
    for (const Route &entry : navigator.entries())
        if (entry.component.fileName() == QLatin1String("AlertDialog.qml"))
            return entry.properties.value(QStringLiteral("paragraphs")).toStringList().join(QLatin1Char('|'));
    return {};
}

} // namespace

class TestLivenessUpload : public FlowTest {
    Q_OBJECT
    QTemporaryDir settingsDir;
    // The current row's session token: init() sets it and the success branch looks for it in the
    // Authorization header.
    QString token;

private slots:
    void initTestCase()
    {
        QVERIFY(startSandbox());
        // Must come before the first init(), since that is where newModule() builds a module. It
        // runs once, and the list then serves every row.
        extraSettings << shortVideoDeadline(settingsDir);
    }
    void init()
    {
        sandbox->reset();
        newModule();
        // The session is opened directly at the sandbox and put into the module by hand, so a row
        // can start at the face step without walking through the earlier ones. It has to follow
        // newModule(), whose context receives the token.
        token = sandbox->session(QStringLiteral("0912345678"), QStringLiteral("001090012345"), QStringLiteral("3-2"))
                    .value(QStringLiteral("token")).toString();
        context().session().setValue(token);
    }
    // Runs after each row, also a failed one. By then the screen, cameras and holder reference
    // local to answers() are gone, and they were built on this module's context.
    void cleanup() { module.reset(); }

    void answers_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<QJsonObject>("fault");   // {} with "unreachable": the service cannot be reached
        QTest::addColumn<bool>("emptyVideo");
        QTest::addColumn<QString>("dialog");      // "" when the upload succeeds
        // Builds the scenario that fixes the service's code: forced("LIVE-02") gives {"codes":
        // {"liveness": "LIVE-02"}}.
        const auto forced = [](const char *code) {
            return QJsonObject{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("liveness"), QLatin1String(code)}}}};
        };
        const QString path = ApiHelper::livenessPath;
        QTest::newRow("success") << QJsonObject() << QJsonObject() << false << "";
        QTest::newRow("face not the card's") << forced("LIVE-02") << QJsonObject() << false
                                             << "Khuôn mặt không khớp với ảnh trên giấy tờ tùy thân";
        QTest::newRow("video unusable") << forced("LIVE-03") << QJsonObject() << false << "Video không hợp lệ, vui lòng quay lại";
        QTest::newRow("no message") << forced("LIVE-04") << QJsonObject() << false << kDefaultFailure;
        QTest::newRow("HTTP 500, not JSON")
            << QJsonObject()
            << QJsonObject{{"method", "POST"}, {"path", path}, {"status", 500}, {"body", "<html>down</html>"}, {"contentType", "text/html"}}
            << false << kDefaultFailure;
        QTest::newRow("HTTP 500 with the usual body")
            << QJsonObject() << QJsonObject{{"method", "POST"}, {"path", path}, {"status", 500}} << false << kDefaultFailure;
        // The answer is held back 4000 ms against a deadline of 1500 ms, so the client gives up
        // first. With the two-minute deadline the reply would arrive in time and this row would
        // not see a time-out.
        QTest::newRow("time-out") << QJsonObject() << QJsonObject{{"method", "POST"}, {"path", path}, {"delayMs", 4000}} << false
                                  << "Time out";
        QTest::newRow("empty file") << QJsonObject() << QJsonObject() << true << "Không nhận được video, vui lòng quay lại";
        QTest::newRow("unreachable") << QJsonObject() << QJsonObject{{"unreachable", true}} << false
                                     << "Đã có lỗi xảy ra, vui lòng thử lại";
    }
    void answers()
    {
        QFETCH(QJsonObject, scenario);
        QFETCH(QJsonObject, fault);
        QFETCH(bool, emptyVideo);
        QFETCH(QString, dialog);
        if (!scenario.isEmpty()) sandbox->setScenario(scenario);
        // Stays empty in rows without a fault. Otherwise it lives to the end of the function and
        // so covers the whole upload. The "unreachable" key is only the table's marker: it is
        // swapped here for an empty object.
        std::optional<InjectedFailure> failure;
        if (!fault.isEmpty()) failure.emplace(*sandbox, context(), fault.contains("unreachable") ? QJsonObject() : fault);

        ManualClock &clock = module->clock;
        HostRecorder host(context().channels());
        SceneCameras cameras(CameraScene::load(QStringLiteral(EKYC_TEST_SCENE_DIR "/customer.json")), context().platform(), clock);
        auto &holder = module->holder<EKycStepThreeLivenessNotifier>();
        LivenessScreenServices services = testServices(context(), cameras, ResolutionPreset::low, std::make_shared<AudioLog>());
        // The real upload is copied out before the member is replaced; a wrapper calling
        // services.uploadVideo would call itself.
        const auto throughTheClient = services.uploadVideo;
        QByteArray sent;
        QString videoFile;
        // The captures live in the lambda object, not in the coroutine's frame, so the function
        // holding it must outlast the co_await. The bytes are read before the upload because the
        // file is gone by the end, and an empty-video row cuts the file to 0 bytes before anything
        // is sent.
        services.uploadVideo = [&sent, &videoFile, emptyVideo, throughTheClient](QString file) -> QCoro::Task<HttpReply> {
            videoFile = file;
            QFile video(file);
            if (emptyVideo) video.resize(0);
            if (video.open(QIODevice::ReadOnly)) sent = video.readAll();
            co_return co_await throughTheClient(file);
        };
        navigation().pushNamed(QStringLiteral("/step_three_liveeness_instruction"));
        navigation().pushNamed(QStringLiteral("/step_three_liveness"));
        LivenessScreenController screen(services);
        screen.onShown();
        step(clock, 600);
        // Each failed poll also moves the manual clock on by 10 ms. The comma expression then
        // yields false, so polling goes on until the camera is up: real events and simulated time
        // both advance.
        QTRY_VERIFY(screen.isCameraInitialized() || (step(clock, 10), false));
        // The verdict is given by hand instead of coming from a detector. 4000 ms later the button
        // must show recording, and a further 8000 ms carry the clock past the end of it. The
        // outcome is then polled for up to 20 s of real time.
        screen.onFaceLivenessCallback(true, QStringLiteral("VALID"), QString());
        step(clock, 4000);
        QCOMPARE(holder.captureButtonState(), int(EKycStepThreeLivenessNotifier::recording));
        step(clock, 8000);

        if (dialog.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(navigation().routingHistory().last(), QStringLiteral("/step_four_point_one"), 20000);
            const QJsonArray received = sandbox->requestsTo(QStringLiteral("pid/liveness"));
            // Exactly one request: a repeated upload would fail here even if the customer still
            // reached step four.
            QCOMPARE(received.size(), 1);
            const QJsonObject request = received[0].toObject();
            QCOMPARE(request[QStringLiteral("target")].toString(), QStringLiteral("/user-api/lead-auth/private/api/pid/liveness"));
            QVERIFY(request[QStringLiteral("headers")].toArray().contains(QJsonArray{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token}));
            const QJsonArray parts = request[QStringLiteral("parts")].toArray();
            QCOMPARE(parts.size(), 1);
            const QJsonObject part = parts[0].toObject();
            QCOMPARE(part[QStringLiteral("name")].toString(), QStringLiteral("file"));
            QCOMPARE(part[QStringLiteral("filename")].toString(), QStringLiteral("liveness.mp4"));
            QCOMPARE(part[QStringLiteral("contentType")].toString(), QStringLiteral("file/video/mp4"));
            // An MP4 opens with a box whose first four bytes are its size and the next four its
            // type, hence "ftyp" at offset 4.
            QVERIFY(sent.size() > 1000 && sent.mid(4, 4) == "ftyp");   // the recording, a real MP4
            QCOMPARE(part[QStringLiteral("sha256")].toString(),
                     QString::fromLatin1(QCryptographicHash::hash(sent, QCryptographicHash::Sha256).toHex()));
            QCOMPARE(holder.livenessMessage(), QStringLiteral("Thành công"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(alertText(module->navigator), dialog, 20000);
            // After a failure the recording has ended and the customer is still on the face
            // screen, with the dialog over it.
            QCOMPARE(holder.captureButtonState(), int(EKycStepThreeLivenessNotifier::stopped));
            QCOMPARE(navigation().routingHistory().last(), QStringLiteral("/step_three_liveness"));
        }
        // The first half matters: if the wrapper had never run, the path would be empty and a bare
        // check that no such file exists would pass.
        QVERIFY(!videoFile.isEmpty() && !QFile::exists(videoFile));   // the face video is not kept
    }
};

QTEST_MAIN(TestLivenessUpload)
#include "test_liveness_upload.moc"
