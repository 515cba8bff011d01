#include <QtTest>
#include <cmath>
#include <limits>

#include "console_capture.h"
#include "helpers/app_config.h"
#include "helpers/build_settings.h"
#include "helpers/wait_for.h"
#include "platform/host_channels.h"
#include "platform/platform_info.h"
#include "splash/config_handler.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "test_context.h"

using namespace ekyc;
using ekyc::test::ConsoleCapture;
using ekyc::test::RecordingNavigator;
using ekyc::test::TestContext;

// The host's "config" channel on a fresh module context per test.
class TestConfigHandler : public QObject {
    Q_OBJECT
    std::unique_ptr<TestContext> module;

    // Runs the "config" handler as the host would; returns the error code, or "" on success.
    QString setConfig(const QVariant &argument, const QString &method = "set_config", QString *why = nullptr)
    {
        try {
            ekyc::waitFor(handleConfigCall(module->context(), module->holder<StepOneSetup>(), method, argument));
            return {};
        } catch (const HostChannelError &error) {
            if (why) *why = error.message();
            return error.code();
        }
    }
    static QString nested(int depth) { return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']')); }
    AppConfig &appConfig() { return module->context().config(); }

private slots:
    void init() { module = std::make_unique<TestContext>(); }
    void cleanup() { module.reset(); }

    void emptyObjectOpensStepOneWithDefaults()
    {
        RecordingNavigator &navigator = module->navigator;
        QCOMPARE(setConfig(QString("{}")), QString());
        QCOMPARE(module->routingHistory(), QStringList({"/step_one"}));
        QCOMPARE(navigator.depth(), 1);   // the splash was replaced
        QCOMPARE(appConfig().getColor().rgba(), AppConfig::fallbackGreen);
        QCOMPARE(appConfig().logo(), std::optional<QString>(module->context().settings().defaultLogoUrl()));
        QCOMPARE(appConfig().envOrProd(), QString("prod"));
        QCOMPARE(appConfig().partnerCode(), std::nullopt);
        QCOMPARE(appConfig().languageOrDefault(), QString("vi"));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("six digits with #") << "#1A2B3C" << 0xFF1A2B3Cu;
        QTest::newRow("eight digits") << "1A2B3C4D" << 0x1A2B3C4Du;
        QTest::newRow("every # removed") << "##1a2b3c" << 0xFF1A2B3Cu;
        QTest::newRow("five digits") << "#12345" << AppConfig::fallbackGreen;
        QTest::newRow("not hexadecimal") << "#GGGGGG" << AppConfig::fallbackGreen;
        QTest::newRow("signed text") << "+1A2B3C4" << AppConfig::fallbackGreen;
        QTest::newRow("prefixed text") << "0x1A2B3C" << AppConfig::fallbackGreen;
        QTest::newRow("empty") << "" << AppConfig::fallbackGreen;
    }

    void colours()
    {
        QFETCH(QString, colour);
        QFETCH(quint32, expected);
        const QString config = QString("{\"color\": \"%1\"}").arg(colour);
        QCOMPARE(setConfig(config), QString());
        QCOMPARE(appConfig().getColor().rgba(), expected);
    }

    void logoRatio_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("integer") << "2" << QVariant(2.0);
        QTest::newRow("real") << "1.5" << QVariant(1.5);
        QTest::newRow("text") << "\"2\"" << QVariant(1.0);
        QTest::newRow("boolean") << "true" << QVariant(1.0);
        QTest::newRow("null") << "null" << QVariant();
    }

    void logoRatio()
    {
        QFETCH(QString, value);
        QFETCH(QVariant, expected);
        QCOMPARE(setConfig(QString("{\"logo_ratio\": %1}").arg(value)), QString());
        const auto stored = appConfig().logoRatio();
        QCOMPARE(stored ? QVariant(*stored) : QVariant(), expected);
    }

    void logoAndStartRoute_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("logo");
        QTest::addColumn<QString>("route");
        const QString fallback = BuildSettings().defaultLogoUrl();
        QTest::newRow("relative logo") << "{\"logo\": \"logo.png\"}" << fallback << "/step_one";
        QTest::newRow("address logo") << "{\"logo\": \"https://cdn.example/l.png\"}" << "https://cdn.example/l.png" << "/step_one";
        QTest::newRow("empty screen") << "{\"screen_id\": \"\"}" << fallback << "/step_one";
        QTest::newRow("partner face capture") << "{\"screen_id\": \"/capture_liveness\"}" << fallback << "/capture_liveness";
    }

    void logoAndStartRoute()
    {
        QFETCH(QString, config);
        QFETCH(QString, logo);
        QFETCH(QString, route);
        QCOMPARE(setConfig(config), QString());
        QCOMPARE(appConfig().logo().value_or(""), logo);
        QCOMPARE(module->routingHistory(), QStringList({route}));
    }

    void unknownScreenOpensTheNoRoutePage()
    {
        RecordingNavigator &navigator = module->navigator;
        QCOMPARE(setConfig(QString("{\"screen_id\": \"/nowhere\"}")), QString());
        QCOMPARE(navigator.top().component.fileName(), QString("NoRoutePage.qml"));
        QCOMPARE(navigator.top().properties.value("unknownRoute").toString(), QString("/nowhere"));
    }

    void everyKeyIsStored()
    {
        const QStringList keys = {"partner_code", "color", "device_type", "logo", "referral_code", "campaign_id",
                                  "env", "znt_url", "znt_token_key", "znt_xcsrf_token", "faceIdType", "liveness_type",
                                  "language", "adjustAdid", "adjustNetworkName", "adjustCampaignName",
                                  "adjustTrackerName", "adjustAdgroupName", "adjustCreativeName"};
        const QStringList expected = {"P1", "#000000", "TABLET", "http://l", "R1", "C1", "dev", "https://znt/", "TK",
                                      "XS", "F", "L", "en", "a1", "a2", "a3", "a4", "a5", "a6"};
        QJsonObject object;
        for (int i = 0; i < keys.size(); ++i) object.insert(keys.at(i), expected.at(i));
        object.insert("logo_ratio", 3);
        object.insert("screen_id", "/step_one");
        const QString config = QString::fromUtf8(QJsonDocument(object).toJson());
        QCOMPARE(setConfig(config), QString());
        const auto &c = appConfig();
        QCOMPARE(module->holder<EKycStepOneNotifier>().partnerCode(), QString("P1"));
        const QList<std::optional<QString>> stored = {c.partnerCode(), c.color(), c.deviceType(), c.logo(),
            c.referralCode(), c.campaignId(), c.env(), c.zntUrl(), c.zntTokenKey(), c.zntXCsrfToken(), c.faceIdType(),
            c.livenessType(), c.language(), c.adjustAdid(), c.adjustNetworkName(), c.adjustCampaignName(),
            c.adjustTrackerName(), c.adjustAdgroupName(), c.adjustCreativeName()};
        for (int i = 0; i < expected.size(); ++i) QCOMPARE(stored.at(i).value_or("<null>"), expected.at(i));
        QCOMPARE(c.logoRatio(), std::optional<double>(3.0));
    }

    void badConfigurationFailsAndStoresNothing_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::newRow("not JSON") << QVariant(QString("{\"partner_code\": "));
        QTest::newRow("JSON array") << QVariant(QString("[1, 2]"));
        QTest::newRow("JSON text") << QVariant(QString("\"hello\""));
        QTest::newRow("empty text") << QVariant(QString(""));
        QTest::newRow("no argument") << QVariant();
        QTest::newRow("number for a text key") << QVariant(QString("{\"color\": \"#112233\", \"partner_code\": 12}"));
        QTest::newRow("object for a text key") << QVariant(QString("{\"env\": {\"a\": 1}}"));
        QTest::newRow("number for the screen") << QVariant(QString("{\"screen_id\": 5}"));
        QTest::newRow("a map, not a text") << QVariant(QVariantMap{{"partner_code", "P"}});
    }

    // Values that would end a header line early, cut a console line, or nest deeply enough to
    // overflow the stack when copied: refused before anything is stored.
    void hostileConfigurations_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("why");   // what the error names
        const QList<QPair<const char *, const char *>> controls = {
            {"CR", "\\r"}, {"LF", "\\n"}, {"CR LF", "\\r\\nX-Injected: yes"}, {"NUL", "\\u0000"},
            {"escape", "\\u001b"}, {"DEL", "\\u007f"}, {"tab", "\\t"}};
        for (const char *key : {"partner_code", "campaign_id", "device_type", "znt_token_key", "znt_xcsrf_token"})
            for (const auto &[name, escaped] : controls)
                QTest::addRow("%s in %s", name, key)
                    << QVariant(QString("{\"%1\": \"P1%2\"}").arg(key, escaped)) << QString("\"%1\"").arg(key);
        for (const char *key : {"screen_id", "env", "logo", "referral_code", "adjustAdid", "language"})
            QTest::addRow("NUL in %s", key) << QVariant(QString("{\"%1\": \"/step_one\\u0000/x\"}").arg(key))
                                            << QString("\"%1\" holds a NUL").arg(key);
        // the partner's tokens and the ID photos never travel in clear, and an address cannot forge console lines
        QTest::newRow("plain HTTP partner address") << QVariant(QString("{\"znt_url\": \"http://127.0.0.1:9/\"}"))
                                                   << QString("\"znt_url\" must be an https:// address");
        QTest::newRow("HTTP in capitals") << QVariant(QString("{\"znt_url\": \"HTTP://znt.example/\"}"))
                                          << QString("\"znt_url\" must be an https:// address");
        QTest::newRow("partner address without a scheme") << QVariant(QString("{\"znt_url\": \"znt.example/api/\"}"))
                                                         << QString("\"znt_url\" must be an https:// address");
        QTest::newRow("partner address without a host") << QVariant(QString("{\"znt_url\": \"https:///api/\"}"))
                                                       << QString("\"znt_url\" must be an https:// address");
        QTest::newRow("CR LF in the partner address")
            << QVariant(QString("{\"znt_url\": \"https://znt.example/\\r\\nSET-CONFIG forged = yes\"}"))
            << QString("\"znt_url\" holds a control character");
        QTest::newRow("100000 levels under an unknown key")
            << QVariant("{\"extra\": " + nested(100000) + "}") << QString("nested more than");
        QTest::newRow("100000 levels as the partner code")
            << QVariant("{\"partner_code\": " + nested(100000) + "}") << QString("nested more than");
    }

    void hostileConfigurations()
    {
        QFETCH(QVariant, argument);
        QFETCH(QString, why);
        RecordingNavigator &navigator = module->navigator;
        QCOMPARE(setConfig(QString("{\"partner_code\": \"FIRST\", \"campaign_id\": \"C1\"}")), QString());
        navigator.log.clear();

        QString message;
        QCOMPARE(setConfig(argument, "set_config", &message), QString("INVALID_CONFIG"));
        QVERIFY2(message.contains(why), qPrintable(message));
        QCOMPARE(appConfig().partnerCode(), std::optional<QString>("FIRST"));
        QCOMPARE(appConfig().campaignId(), std::optional<QString>("C1"));
        QCOMPARE(module->holder<EKycStepOneNotifier>().partnerCode(), QString("FIRST"));
        QVERIFY(navigator.log.isEmpty());
        QCOMPARE(module->routingHistory(), QStringList({"/step_one"}));
    }

    void headerBoundValuesWithBlanksAndAccentsAreKept()
    {
        QCOMPARE(setConfig(QString("{\"partner_code\": \"Đối tác 1\", \"campaign_id\": \"Tết 2024\", "
                                   "\"device_type\": \"TABLET\", \"extra\": %1}").arg(nested(100))),
                 QString());
        QCOMPARE(appConfig().partnerCode(), std::optional<QString>("Đối tác 1"));
        QCOMPARE(appConfig().campaignId(), std::optional<QString>("Tết 2024"));
    }

    void badConfigurationFailsAndStoresNothing()
    {
        QFETCH(QVariant, argument);
        RecordingNavigator &navigator = module->navigator;
        QCOMPARE(setConfig(QString("{\"partner_code\": \"FIRST\", \"color\": \"#0000FF\"}")), QString());
        navigator.log.clear();

        QCOMPARE(setConfig(argument), QString("INVALID_CONFIG"));
        QCOMPARE(appConfig().partnerCode(), std::optional<QString>("FIRST"));
        QCOMPARE(appConfig().getColor().rgba(), 0xFF0000FFu);
        QVERIFY(navigator.log.isEmpty());   // the screen stays
        QCOMPARE(module->routingHistory(), QStringList({"/step_one"}));
    }

    void otherMethodsAreAnsweredWithNoValue()
    {
        RecordingNavigator &navigator = module->navigator;
        QCOMPARE(setConfig(QString("{}"), "get_config"), QString());
        QVERIFY(navigator.log.isEmpty());
        QCOMPARE(appConfig().logo(), std::nullopt);
    }

    void partnerTokensNeverReachTheConsole()
    {
        ConsoleCapture console;
        QCOMPARE(setConfig(QString("{\"znt_token_key\": \"TOKEN-KEY-42\", \"znt_xcsrf_token\": \"CSRF-99\", \"partner_code\": \"P\"}")),
                 QString());
        appConfig().setConfigZnt("https://znt.example/", "TOKEN-KEY-43", "CSRF-100");
        QVERIFY(console.containsLine("COME ------"));
        QVERIFY(console.containsLine("Call method: set_config"));
        QVERIFY(console.mentions("SET-CONFIG result {"));
        QVERIFY(console.mentions("\"partner_code\":\"P\""));
        for (const char *secret : {"TOKEN-KEY-4", "CSRF-"}) QVERIFY2(!console.mentions(secret), secret);
    }

    // An address's user-info (a password) is never printed, and no host text writes a console line of
    // its own: each value stays on its line, escaped.
    void addressesAndTextsOnTheConsole()
    {
        ConsoleCapture console;
        QCOMPARE(setConfig(QString("{\"znt_url\": \"https://partner:pa55word@znt.example:8443/api/\", "
                                   "\"logo\": \"https://cdn:l0go-pass@static.example/logo.png\", "
                                   "\"referral_code\": \"R1\\r\\nSET-CONFIG forged = yes\"}")),
                 QString());
        appConfig().setConfigZnt("https://user:s3cret@znt.example/", "K", "C");
        for (const char *secret : {"pa55word", "l0go-pass", "s3cret"}) QVERIFY2(!console.mentions(secret), secret);
        QVERIFY(console.mentions("https://znt.example:8443/api/"));
        QVERIFY(console.mentions("zntUrl = https://znt.example/;"));
        for (const QString &line : console.lines) QVERIFY2(!line.startsWith("SET-CONFIG forged"), qPrintable(line));
        QVERIFY(console.mentions("referralCode = R1\\r\\nSET-CONFIG forged = yes;"));
    }

    // Any screen name is taken (an unknown one opens the no-route page), however long: the page is
    // given a bounded part of it, and the console a bounded line.
    void longScreenNamesAreBounded_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("exact");
        QTest::newRow("a reasonable name") << 200 << true;
        QTest::newRow("just at the bound") << 1000 << true;
        QTest::newRow("1 MB") << (1 << 20) << false;
    }
    void longScreenNamesAreBounded()
    {
        QFETCH(int, length);
        QFETCH(bool, exact);
        ConsoleCapture console;
        const QString name = "/" + QString(length - 1, QLatin1Char('x'));
        QCOMPARE(setConfig(QString("{\"screen_id\": \"%1\"}").arg(name)), QString());
        const QString unknown = module->navigator.top().properties.value("unknownRoute").toString();
        if (exact) QCOMPARE(unknown, name);
        else QCOMPARE(unknown, name.left(1000) + QChar(0x2026));
        for (const QString &line : console.lines) QVERIFY2(line.size() <= 40 * 1024, "a console line is bounded");
    }

    // The partner screens' control names come in the configured language, and follow a new one.
    void partnerTextsFollowTheLanguage()
    {
        QSignalSpy changes(&appConfig(), &AppConfig::configChanged);
        QCOMPARE(setConfig(QString("{\"language\": \"en\"}")), QString());
        QCOMPARE(appConfig().texts().value("switch_camera").toString(), QString("Switch camera"));
        QCOMPARE(setConfig(QString("{\"language\": \"vi\"}")), QString());
        QCOMPARE(appConfig().texts().value("switch_camera").toString(), QString("Đổi camera"));
        QVERIFY(changes.size() >= 2);
    }

    // A factor that would make the texts vanish or swell past any screen counts as none.
    void textScale_data()
    {
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("expected");
        QTest::newRow("larger text") << 1.3 << 1.3;
        QTest::newRow("smaller text") << 0.85 << 0.85;
        QTest::newRow("largest allowed") << PlatformInfo::kMaxTextScale << PlatformInfo::kMaxTextScale;
        QTest::newRow("zero") << 0.0 << 1.0;
        QTest::newRow("negative") << -1.3 << 1.0;
        QTest::newRow("too large") << 40.0 << 1.0;
        QTest::newRow("not a number") << std::nan("") << 1.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
    }

    void textScale()
    {
        QFETCH(double, given);
        QFETCH(double, expected);
        module->context().platform().setTextScale(given);
        QCOMPARE(appConfig().textScale(), expected);
    }
};

QTEST_GUILESS_MAIN(TestConfigHandler)
#include "test_config_handler.moc"
