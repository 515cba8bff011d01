#include <QtTest>

#include "console_capture.h"
#include "helpers/event_helper.h"
#include "platform/host_channels.h"

using namespace ekyc;

class TestEventHelper : public QObject {
    Q_OBJECT
    std::unique_ptr<HostChannels> channels;
    std::unique_ptr<EventHelper> events;
    QList<std::pair<QString, QString>> sent;   // (event name, text)
private slots:
    void init()
    {
        sent.clear();
        channels = std::make_unique<HostChannels>();
        events = std::make_unique<EventHelper>(*channels);
        channels->setHostHandler([this](std::shared_ptr<HostCall> call) {
            QCOMPARE(call->channel(), QString("event"));
            sent << std::pair{call->method(), call->argument().toString()};
            call->fail("HOST_BUSY", "ignored by the module");
        });
    }

    void textsSentToTheHost()
    {
        ekyc::test::ConsoleCapture console;
        events->registerEventOnly("REGISTER_eKYC_SUCCESS");
        events->registerEvent("REGISTER_eKYC_OTP", "phone", "0912345678");
        events->registerEvent("REGISTER_eKYC_OTP", "phone", "");
        events->registerEvents("REGISTER_ESODEP_CHOOSE_ACCOUNT", {{"type", "special"}, {"number", "0912999999"}});
        events->registerEvents("REGISTER_eKYC_VAS", {});
        const QList<std::pair<QString, QString>> expected = {
            {"REGISTER_eKYC_SUCCESS", "{\"dataArray\": []}"},
            {"REGISTER_eKYC_OTP", "{\"dataArray\": [{\"phone\": \"0912345678\"}]}"},
            {"REGISTER_eKYC_OTP", "{\"dataArray\": []}"},
            {"REGISTER_ESODEP_CHOOSE_ACCOUNT", "{\"dataArray\": [{\"type\": \"special\"},{\"number\": \"0912999999\"}]}"},
            {"REGISTER_eKYC_VAS", "{\"dataArray\": []}"},
        };
        QCOMPARE(sent, expected);
        QCOMPARE(console.lines.count("LOG_EVENT"), 5);
        // the console names the event and its keys, never the customer's values
        QVERIFY(console.containsLine("REGISTER_eKYC_OTP {\"dataArray\": [{\"phone\": \"<hidden>\"}]}"));
        QVERIFY(!console.mentions("0912345678"));
        QVERIFY(!console.mentions("0912999999"));
    }

    void valuesCannotBreakTheJson()
    {
        events->registerEvent("E", "name", "Nguyễn \"Văn\" A\\\n");
        const auto document = QJsonDocument::fromJson(sent.last().second.toUtf8());
        QVERIFY(document.isObject());
        const auto entry = document["dataArray"].toArray().at(0).toObject();
        QCOMPARE(entry.value("name").toString(), QString("Nguyễn \"Văn\" A\\\n"));
    }
};

QTEST_GUILESS_MAIN(TestEventHelper)
#include "test_event_helper.moc"
