// The face video's upload against the sandbox over TLS: the recorded MP4 goes out as the service
// expects it, and each answer of the service (or of the network) ends where the customer should
// see it: step four, or the "Thông báo" dialog with the service's text or the screen's own.
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

#include "apis/api_helper.h"
#include "app_data.h"
#include "build_settings.h"
#include "flow_test_support.h"
#include "liveness/ekyc_step_three_liveness_notifier.h"
#include "liveness_test_support.h"
#include "navigator_helper.h"
#include "recording_navigator.h"
#include "sandbox_fixture.h"
#include "state_container.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

const QString kDefaultFailure = QStringLiteral("Không nhận diện được khuôn mặt, vui lòng thử lại");

// A few seconds to the reply instead of two minutes.
class ShortVideoDeadline {
public:
    ShortVideoDeadline()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("deadline.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"network": {"videoUploadTimeoutMs": 1500}})");
        file.close();
        m_restore = BuildSettings::shared().section(QStringLiteral("network")).value(QStringLiteral("videoUploadTimeoutMs")).toInt();
        QVERIFY(BuildSettings::loadOverride(path));
    }
    ~ShortVideoDeadline()
    {
        QFile file(m_dir.filePath(QStringLiteral("restore.json")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QStringLiteral(R"({"network": {"videoUploadTimeoutMs": %1}})").arg(m_restore).toUtf8());
            file.close();
            BuildSettings::loadOverride(file.fileName());
        }
    }

private:
    QTemporaryDir m_dir;
    int m_restore = 120000;
};

QString alertText(const Navigator &navigator)
{
    for (const Route &entry : navigator.entries())
        if (entry.component.fileName() == QLatin1String("AlertDialog.qml"))
            return entry.properties.value(QStringLiteral("paragraphs")).toStringList().join(QLatin1Char('|'));
    return {};
}

} // namespace

class TestLivenessUpload : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxFixture> sandbox;
    QString token;

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxFixture>();
        QVERIFY2(sandbox->isRunning(), qPrintable(sandbox->error()));
    }
    void init()
    {
        resetModuleState();
        sandbox->reset();
        token = sandbox->session(QStringLiteral("0912345678"), QStringLiteral("001090012345"), QStringLiteral("3-2"))
                    .value(QStringLiteral("token")).toString();
        AppData::shared().setValue(token);
    }

    void answers_data()
    {
        QTest::addColumn<QJsonObject>("scenario");
        QTest::addColumn<QJsonObject>("fault");   // {} with "unreachable": the service cannot be reached
        QTest::addColumn<bool>("emptyVideo");
        QTest::addColumn<QString>("dialog");      // "" when the upload succeeds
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
        ShortVideoDeadline deadline;
        std::optional<InjectedFailure> failure;
        if (!fault.isEmpty()) failure.emplace(*sandbox, fault.contains("unreachable") ? QJsonObject() : fault);

        InstalledClock clock;
        RecordingNavigator navigator;
        HostRecorder host;
        SceneCameras cameras(QStringLiteral(EKYC_TEST_SCENE_DIR "/customer.json"));
        auto &holder = StateContainer::shared().get<EKycStepThreeLivenessNotifier>();
        LivenessScreenServices services;
        services.clock = &clock;
        services.holder = &holder;
        services.cameras = cameras.descriptions();
        services.openCamera = cameras.factory(ResolutionPreset::low);
        services.makeAudioPlayer = [] { return std::make_unique<RecordingAudioPlayer>(std::make_shared<AudioLog>()); };
        QByteArray sent;
        QString videoFile;
        services.uploadVideo = [&sent, &videoFile, emptyVideo](QString file) -> QCoro::Task<HttpReply> {
            videoFile = file;
            QFile video(file);
            if (emptyVideo) video.resize(0);
            if (video.open(QIODevice::ReadOnly)) sent = video.readAll();
            co_return co_await ApiHelper().uploadVideo(file);
        };
        NavigatorHelper::pushNamed(QStringLiteral("/step_three_liveeness_instruction"));
        NavigatorHelper::pushNamed(QStringLiteral("/step_three_liveness"));
        LivenessScreenController screen(services);
        screen.onShown();
        clock.step(600);
        QTRY_VERIFY(screen.isCameraInitialized() || (clock.step(10), false));
        screen.onFaceLivenessCallback(true, QStringLiteral("VALID"), QString());
        clock.step(4000);
        QCOMPARE(holder.captureButtonState(), int(EKycStepThreeLivenessNotifier::recording));
        clock.step(8000);

        if (dialog.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(NavigatorHelper::routingHistory().last(), QStringLiteral("/step_four_point_one"), 20000);
            const QJsonArray received = sandbox->requestsTo(QStringLiteral("pid/liveness"));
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
            QVERIFY(sent.size() > 1000 && sent.mid(4, 4) == "ftyp");   // the recording, a real MP4
            QCOMPARE(part[QStringLiteral("sha256")].toString(),
                     QString::fromLatin1(QCryptographicHash::hash(sent, QCryptographicHash::Sha256).toHex()));
            QCOMPARE(holder.livenessMessage(), QStringLiteral("Thành công"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(alertText(navigator), dialog, 20000);
            QCOMPARE(holder.captureButtonState(), int(EKycStepThreeLivenessNotifier::stopped));
            QCOMPARE(NavigatorHelper::routingHistory().last(), QStringLiteral("/step_three_liveness"));
        }
        QVERIFY(!videoFile.isEmpty() && !QFile::exists(videoFile));   // the face video is not kept
    }
};

QTEST_MAIN(TestLivenessUpload)
#include "test_liveness_upload.moc"
