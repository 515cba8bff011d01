// The build's scene check fails a scene whose pictures do not give what the scene promises, and
// says where; a scene that keeps its promises passes.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A one-picture scene: both cameras see `picture` (from the build's scene pictures); the
// screen `route` expects `verdict`.
QByteArray scene(const QString &picture, const QString &route, const QString &verdict, bool withExpectation = true)
{
    // A full path, because scene.json is written to a temporary directory away from the pictures.
    const QString path = QStringLiteral(EKYC_TEST_SCENE_DIR "/") + picture;
    // Both cameras show the same shot, so the picture is the same whichever camera a route uses.
    QJsonObject object{
        {QStringLiteral("cameras"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("0")}, {QStringLiteral("shot"), QStringLiteral("s")}},
                                                QJsonObject{{QStringLiteral("name"), QStringLiteral("1")}, {QStringLiteral("lensDirection"), QStringLiteral("front")},
                                                            {QStringLiteral("sensorOrientation"), 270}, {QStringLiteral("shot"), QStringLiteral("s")}}}},
        {QStringLiteral("shots"), QJsonObject{{QStringLiteral("s"), QJsonObject{{QStringLiteral("picture"), path}}}}},
        {QStringLiteral("screens"), QJsonObject{{route, QStringLiteral("s")}}},
    };
    // Leaves the whole key out rather than writing an empty one; the verdict is then unused.
    if (withExpectation) object.insert(QStringLiteral("expect"), QJsonObject{{route, verdict}});
    return QJsonDocument(object).toJson();
}

} // namespace

// Runs the checker as a separate program on one written scene per row, and judges it by its exit
// code and printed text.
class SceneCheckTest : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data()
    {
        QTest::addColumn<QByteArray>("sceneText");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        const QString front = QStringLiteral("/step_three_front_camera"), back = QStringLiteral("/step_three_back_camera");
        const QString liveness = QStringLiteral("/step_three_liveness");
        // The four failing rows all exit with 1, so the expected text is what shows that a row
        // failed for its own reason.
        QTest::newRow("front as promised") << scene(QStringLiteral("id_card_front.png"), front, QStringLiteral("valid_front_chip")) << 0
                                           << "1 scene(s), 2 reading(s), 0 not as the scene promises";
        // The promise suits the route but not the picture: a card's front shown where its back is
        // expected.
        QTest::newRow("front promised as a back") << scene(QStringLiteral("id_card_front.png"), back, QStringLiteral("valid_back_chip")) << 1
                                                  << "got invalid_SIDE";
        // The text breaks off inside the bracket on purpose of matching: contains() accepts
        // whatever readings follow.
        QTest::newRow("face promised as nobody") << scene(QStringLiteral("face_center.png"), liveness, QStringLiteral("nobody")) << 1
                                                 << "not nobody (faces 1, detection VALID";
        QTest::newRow("unknown verdict") << scene(QStringLiteral("face_center.png"), liveness, QStringLiteral("smiling")) << 1
                                         << "\"smiling\" is not a face verdict";
        QTest::newRow("no promise") << scene(QStringLiteral("face_center.png"), liveness, {}, false) << 1 << "no \"expect\" section";
    }

    void verdicts()
    {
        QFETCH(QByteArray, sceneText);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scene.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sceneText);
        // Closing writes out the buffered text before the other process opens the file.
        file.close();
        QProcess check;
        // Joins standard output and error, so the text is found on either.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QStringLiteral(EKYC_SCENE_CHECK), {path});
        // Also false when the program could not be started, so the exit code below belongs to a
        // run that ended.
        QVERIFY(check.waitForFinished(60000));
        const QString output = QString::fromUtf8(check.readAll());
        // Checked before the exit code, so a checker that fails unexpectedly usually gets its
        // whole output into the test log.
        QVERIFY2(output.contains(says), qPrintable(output));
        QCOMPARE(check.exitCode(), exitCode);
    }
};

QTEST_MAIN(SceneCheckTest)
#include "test_scene_check.moc"
