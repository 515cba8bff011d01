#include <QtTest>
#include <QTemporaryFile>

#include "helpers/build_settings.h"

using namespace ekyc;

// Settings overrides: a network deadline of 0 or less would switch the deadline off (a frozen
// server would then keep the customer waiting), so such a file is refused as a whole.
class TestBuildSettings : public QObject {
    Q_OBJECT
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
        QFETCH(QByteArray, settings);
        QFETCH(QString, why);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(settings);
        file.flush();
        BuildSettings built;
        QString error;
        QCOMPARE(built.loadOverride(file.fileName(), &error), why.isEmpty());
        QVERIFY2(error.contains(why), qPrintable(error));
        QCOMPARE(built.networkMs("exchangeTimeoutMs", -1), why.isEmpty() ? 1500 : 60000);
    }
};

QTEST_GUILESS_MAIN(TestBuildSettings)
#include "test_build_settings.moc"
