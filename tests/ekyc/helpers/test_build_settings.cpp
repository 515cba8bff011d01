#include <QtTest>
#include <QTemporaryFile>

#include "helpers/build_settings.h"

using namespace ekyc;

// Settings overrides: a network deadline of 0 or less would switch the deadline off (a frozen
// server would then keep the customer waiting), so such a file is refused as a whole.
class TestBuildSettings : public QObject {
    Q_OBJECT

    // Lays the row's settings file over `built`: taken when the row's "why" is empty, else refused
    // with an error that says it.
    void loadRow(BuildSettings &built)
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, why);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(settings);
        file.flush();
        QString error;
        QCOMPARE(built.loadOverride(file.fileName(), &error), why.isEmpty());
        QVERIFY2(error.contains(why), qPrintable(error));
    }

private slots:
    void networkDeadlinesMustBePositive_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("why");   // "" when the file is taken
        QTest::newRow("zero") << QByteArray("{\"network\": {\"exchangeTimeoutMs\": 0}}") << "network.exchangeTimeoutMs";
        QTest::newRow("negative") << QByteArray("{\"network\": {\"videoUploadTimeoutMs\": -1}}") << "network.videoUploadTimeoutMs";
        QTest::newRow("a text") << QByteArray("{\"network\": {\"uploadBodyTimeoutMs\": \"60000\"}}") << "network.uploadBodyTimeoutMs";
        QTest::newRow("a fraction") << QByteArray("{\"network\": {\"partnerUploadTimeoutMs\": 0.5}}") << "network.partnerUploadTimeoutMs";
        QTest::newRow("too large") << QByteArray("{\"network\": {\"exchangeTimeoutMs\": 1e12}}") << "network.exchangeTimeoutMs";
        QTest::newRow("not an object") << QByteArray("{\"network\": 5}") << "\"network\" must be an object";
        QTest::newRow("positive") << QByteArray("{\"network\": {\"exchangeTimeoutMs\": 1500}}") << "";
    }
    void networkDeadlinesMustBePositive()
    {
        QFETCH(QString, why);
        BuildSettings built;
        loadRow(built);
        QCOMPARE(built.networkMs("exchangeTimeoutMs", -1), why.isEmpty() ? 1500 : 60000);
    }

    // The service is called only over HTTPS, and its replies are read up to a cap: a file that
    // says otherwise is refused whole (and a module given it does not start).
    void addressesAndReplyCap_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("why");   // "" when the file is taken
        QTest::newRow("plain HTTP") << QByteArray("{\"serviceBaseUrl\": {\"dev\": \"http://127.0.0.1:8080/\"}}")
                                    << "\"serviceBaseUrl.dev\" must be an https:// address";
        QTest::newRow("no scheme") << QByteArray("{\"serviceBaseUrl\": {\"prod\": \"ekyc.example/\"}}")
                                   << "\"serviceBaseUrl.prod\" must be an https:// address";
        QTest::newRow("not a text") << QByteArray("{\"serviceBaseUrl\": {\"pilot\": 5}}")
                                    << "\"serviceBaseUrl.pilot\" must be an https:// address";
        QTest::newRow("not an object") << QByteArray("{\"serviceBaseUrl\": \"https://a.example/\"}")
                                       << "\"serviceBaseUrl\" must be an object";
        QTest::newRow("HTTPS") << QByteArray("{\"serviceBaseUrl\": {\"dev\": \"https://127.0.0.1:8443/\"}}") << "";
        QTest::newRow("reply cap zero") << QByteArray("{\"network\": {\"maxReplyBytes\": 0}}") << "network.maxReplyBytes";
        QTest::newRow("reply cap a text") << QByteArray("{\"network\": {\"maxReplyBytes\": \"1MB\"}}") << "network.maxReplyBytes";
        QTest::newRow("reply cap") << QByteArray("{\"network\": {\"maxReplyBytes\": 1048576}}") << "";
    }
    void addressesAndReplyCap()
    {
        QFETCH(QString, why);
        BuildSettings built;
        const qint64 cap = built.maxReplyBytes();
        loadRow(built);
        if (!why.isEmpty()) QCOMPARE(built.maxReplyBytes(), cap);   // nothing of a refused file is taken
        QVERIFY(built.serviceBaseUrl("dev").startsWith("https://"));
    }
};

QTEST_GUILESS_MAIN(TestBuildSettings)
#include "test_build_settings.moc"
