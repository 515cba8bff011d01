// The service clients against services that misbehave on purpose (HostileServer, real TLS): a
// redirect never takes anything to another origin, a malformed or oversized reply ends the call at
// once, a silent one at its deadline, nothing is sent in clear, and what the console prints of
// the customer's data is hidden wherever it stands.
#include <QtTest>

#include "apis/api_errors.h"
#include "apis/api_helper.h"
#include "apis/api_znt_helper.h"
#include "apis/network_core.h"
#include "apis/reply_console.h"
#include "console_capture.h"
#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "helpers/build_settings.h"
#include "helpers/wait_for.h"
#include "hostile_server.h"
#include "platform/network_access.h"
#include "test_context.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>

using namespace ekyc;
using namespace ekyc::test;

namespace {

const QString kToken = QStringLiteral("hostile-test-token-0123456789");
constexpr int kMaxReplyBytes = 64 * 1024;

QByteArray chunked(const QByteArray &framing) { return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + framing; }

} // namespace

class TestHostileService : public QObject {
    Q_OBJECT
    HostileServer service, elsewhere;
    QTemporaryDir dir;
    std::unique_ptr<TestContext> module;

    QString writeSettings(const QString &name, const QJsonObject &settings)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(settings).toJson());
        return path;
    }
    QJsonObject settingsFor(const QString &base)
    {
        return {{"serviceBaseUrl", QJsonObject{{"dev", base}, {"pilot", base}, {"prod", base}}},
                {"extraCaCertificate", hostileCaPath()},
                {"network", QJsonObject{{"exchangeTimeoutMs", 4000}, {"uploadBodyTimeoutMs", 4000},
                                        {"partnerUploadTimeoutMs", 4000}, {"maxReplyBytes", kMaxReplyBytes}}}};
    }
    ModuleContext &context() { return module->context(); }

    // An OTP confirmation as the module sends it (its path keeps "//": the reply is read by hand).
    network::Exchange confirmOtp()
    {
        const auto request = network::buildRequest(service.origin() + "//user-api/lead-auth/public/api/confirmOTP",
                                                   {{"Content-Type", "application/json"}});
        network::Body body;
        body.kind = network::Body::Kind::bytes;
        body.bytes = "{\"otp\":\"123456\"}";
        network::Deadlines deadlines;
        deadlines.wholeExchangeMs = 3000;
        return ekyc::waitFor(network::exchange(context().network(), network::Peer::accountOpening, request, std::move(body), deadlines));
    }

    // Runs one kind of call; true when it ended as a failed call (an error, or the partner's -2 reply).
    bool callFailed(const QString &call, HttpReply *reply = nullptr)
    {
        try {
            HttpReply got;
            if (call == "get") got = ekyc::waitFor(ApiHelper(context()).get("user-api/lead-auth/private/api/get-lead"));
            else if (call == "post")
                got = ekyc::waitFor(ApiHelper(context()).post("user-api/lead-auth/private/api/leadInfo", QByteArray("{\"fullName\":\"A\"}")));
            else if (call == "upload" || call == "partner") {
                QTemporaryFile photo;
                photo.open();
                photo.write(QByteArray(2048, 'j'));
                photo.flush();
                if (call == "upload") got = ekyc::waitFor(ApiHelper(context()).upload("user-api/lead-auth/private/api/pid/front", photo.fileName(), "front"));
                else got = ekyc::waitFor(ApiZNTHelper(context()).upload(ApiZNTHelper(context()).parsePath("LegalIdFront"), photo.fileName(), "front"));
            }
            if (reply) *reply = got;
            return call == "partner" && got.bodyBytes == ApiZNTHelper::failureBody;
        } catch (const ApiException &) {
            return true;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(service.start());
        QVERIFY(elsewhere.start());
        QVERIFY(QFile::exists(hostileCaPath()));
    }
    void init()
    {
        QTest::qWait(100);   // what an earlier test's connections still carried arrives before the count starts
        service.requests.clear();
        elsewhere.requests.clear();
        elsewhere.connections = 0;
        service.setAnswer({});   // a test's answer may hold its locals
        elsewhere.setAnswer({});
        TestContext::Setup setup;
        setup.settingsFiles << writeSettings("service.json", settingsFor(service.origin() + "/"));
        module = std::make_unique<TestContext>(std::move(setup));
        AppConfigValues values;
        values.env = QStringLiteral("dev");
        values.zntUrl = service.origin() + "/";
        values.zntTokenKey = QStringLiteral("partner-token-key-777");
        values.zntXCsrfToken = QStringLiteral("partner-csrf-888");
        context().config().setConfig(values);
        context().session().setValue(kToken);
    }
    void cleanup() { module.reset(); }

    // A redirect to any other origin (another port, another host name for the same address, plain
    // HTTP) ends the call; the token, the form, the photo and the partner's tokens go nowhere else.
    void redirectsToAnotherOriginEndTheCall_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("target");   // "elsewhere", "other name", "plain http"
        QTest::newRow("302 on get-lead to another port") << "get" << 302 << "elsewhere";
        QTest::newRow("307 on the step 4.1 form to another port") << "post" << 307 << "elsewhere";
        QTest::newRow("308 on the ID photo to another port") << "upload" << 308 << "elsewhere";
        QTest::newRow("307 on a partner upload to another port") << "partner" << 307 << "elsewhere";
        QTest::newRow("302 on get-lead to another host name") << "get" << 302 << "other name";
        QTest::newRow("307 on the form to plain HTTP, same host and port") << "post" << 307 << "plain http";
        QTest::newRow("301 on a partner upload to plain HTTP") << "partner" << 301 << "plain http";
    }
    void redirectsToAnotherOriginEndTheCall()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QString, target);
        const QString location = target == "elsewhere"    ? elsewhere.origin() + "/collect"
                                 : target == "other name" ? service.origin("localhost") + "/collect"
                                                          : "http://127.0.0.1:" + QString::number(service.serverPort()) + "/collect";
        service.setAnswer([&](const HostileRequest &) { return HostileAnswer{HostileServer::redirect(status, location)}; });
        ConsoleCapture console;

        QVERIFY2(callFailed(call), "the call ended as a failed call");
        QCOMPARE(service.requests.size(), 1);   // the redirect was not followed, not even to the same port
        QCOMPARE(elsewhere.requests.size(), 0);
        QCOMPARE(elsewhere.connections, 0);
        QVERIFY(console.mentions("REQUEST REFUSED: the service redirected the call to another origin"));
        QVERIFY2(!console.mentions("/collect"), "the address redirected to is not printed");
    }

    // Within the origin, over HTTPS, a redirect is followed (a moved path, a 307 that keeps the body).
    void sameOriginRedirectsAreFollowed_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::newRow("302 on get-lead") << "get" << 302;
        QTest::newRow("307 on the form") << "post" << 307;
    }
    void sameOriginRedirectsAreFollowed()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        service.setAnswer([&](const HostileRequest &request) {
            if (request.target == "/moved") return HostileAnswer{HostileServer::reply(200, "{\"status\":\"SUCCESS\"}")};
            return HostileAnswer{HostileServer::redirect(status, service.origin() + "/moved")};
        });
        HttpReply reply;
        QVERIFY(!callFailed(call, &reply));
        QCOMPARE(reply.statusCode, 200);
        QCOMPARE(service.requests.size(), 2);
        QCOMPARE(service.requests.at(1).target, QByteArray("/moved"));
        if (call == "post") QCOMPARE(service.requests.at(1).body, QByteArray("{\"fullName\":\"A\"}"));
    }

    // A redirect loop within the origin ends as a failed call after a few requests, not 50 (Qt's
    // default) nor for ever.
    void redirectLoopsEnd()
    {
        // the connection stays open: a request sent on a closing one would be sent again, and counted twice
        service.setAnswer([&](const HostileRequest &) { return HostileAnswer{HostileServer::redirect(302, service.origin() + "/again"), false}; });
        QVERIFY(callFailed("get"));
        QVERIFY2(service.requests.size() >= 2 && service.requests.size() <= 2 * (network::maxRedirects + 1),
                 qPrintable(QString::number(service.requests.size())));
    }

    // The hand-read replies (the two OTP confirmations, whose path has "//"): every broken framing
    // ends the call at once, without waiting for the deadline; a whole reply is taken even when the
    // connection stays open; silence ends at the deadline.
    void handReadReplies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("close");
        QTest::addColumn<QString>("outcome");   // "refused", "reply", "timed out"
        QTest::newRow("negative chunk size") << chunked("-6\r\nabcdef\r\n0\r\n\r\n") << false << "refused";
        QTest::newRow("overflowing chunk size") << chunked("FFFFFFFFFFFFFFFFFFFF\r\nab\r\n") << false << "refused";
        QTest::newRow("chunk size not hexadecimal") << chunked("0x5\r\nabcde\r\n0\r\n\r\n") << false << "refused";
        QTest::newRow("chunk longer than its size") << chunked("2\r\nabcdef\r\n0\r\n\r\n") << false << "refused";
        QTest::newRow("body longer than declared") << HostileServer::reply(200, "{}") + "{\"more\":1}" << false << "refused";
        QTest::newRow("endless headers")
            << "HTTP/1.1 200 OK\r\n" + QByteArray("X-Filler: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n").repeated(3000) << false << "refused";
        QTest::newRow("declared larger than the cap")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 999999999\r\n\r\n{") << false << "refused";
        QTest::newRow("chunks larger than the cap") << chunked(("4000\r\n" + QByteArray(0x4000, 'a') + "\r\n").repeated(8)) << false
                                                    << "refused";
        QTest::newRow("no length, larger than the cap")
            << "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(kMaxReplyBytes + 1, 'a') << true << "refused";
        QTest::newRow("complete, connection left open") << HostileServer::reply(200, "{\"status\":\"SUCCESS\"}") << false << "reply";
        QTest::newRow("chunked, complete, connection left open")
            << chunked("14\r\n{\"status\":\"SUCCESS\"}\r\n0\r\n\r\n") << false << "reply";
        QTest::newRow("never answers") << QByteArray() << false << "timed out";
    }
    void handReadReplies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, close);
        QFETCH(QString, outcome);
        service.setAnswer([&](const HostileRequest &) { return HostileAnswer{bytes, close}; });
        QString got;
        try {
            const auto result = confirmOtp();
            got = result.timedOut ? "timed out" : "reply";
            if (!result.timedOut) QCOMPARE(result.reply.bodyBytes, QByteArray("{\"status\":\"SUCCESS\"}"));
        } catch (const TransportError &) {
            got = "refused";
        }
        QCOMPARE(got, outcome);
        QCOMPARE(service.requests.size(), 1);
        QCOMPARE(service.requests.first().target, QByteArray("//user-api/lead-auth/public/api/confirmOTP"));
    }

    // The hand-read calls follow redirects by the same rule as the others.
    void handReadRedirects_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("followed");
        QTest::newRow("same origin") << "same" << true;
        QTest::newRow("another port") << "elsewhere" << false;
        QTest::newRow("another host name") << "other name" << false;
        QTest::newRow("plain HTTP") << "plain http" << false;
    }
    void handReadRedirects()
    {
        QFETCH(QString, target);
        QFETCH(bool, followed);
        const QString location = target == "same"         ? service.origin() + "//user-api/moved"
                                 : target == "elsewhere"  ? elsewhere.origin() + "/collect"
                                 : target == "other name" ? service.origin("localhost") + "/collect"
                                                          : "http://127.0.0.1:" + QString::number(service.serverPort()) + "/collect";
        service.setAnswer([&](const HostileRequest &request) {
            if (request.target == "//user-api/moved") return HostileAnswer{HostileServer::reply(200, "{\"status\":\"SUCCESS\"}")};
            return HostileAnswer{HostileServer::redirect(307, location)};
        });
        bool refused = false;
        try {
            const auto result = confirmOtp();
            QVERIFY(!result.timedOut);
            QCOMPARE(result.reply.statusCode, 200);
        } catch (const TransportError &) {
            refused = true;
        }
        QCOMPARE(refused, !followed);
        QCOMPARE(service.requests.size(), followed ? 2 : 1);
        if (followed) QCOMPARE(service.requests.at(1).body, QByteArray("{\"otp\":\"123456\"}"));   // a 307 keeps the body
        QCOMPARE(elsewhere.connections, 0);
    }

    // The calls Qt's stack reads: a reply larger than the cap is not read.
    void oversizedRepliesAreNotRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("declared") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 999999999\r\n\r\n{");
        QTest::newRow("streamed without a length") << "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(4 * kMaxReplyBytes, ' ');
    }
    void oversizedRepliesAreNotRead()
    {
        QFETCH(QByteArray, bytes);
        service.setAnswer([&](const HostileRequest &) { return HostileAnswer{bytes, true}; });
        ConsoleCapture console;
        QVERIFY(callFailed("get"));
        QVERIFY(console.mentions("REQUEST REFUSED: the reply is larger than"));
    }

    // Nothing is sent in clear: a plain-HTTP service address in a settings file refuses the start,
    // and a plain-HTTP address that reaches a call anyway is not sent.
    void plainHttpIsNeverSent()
    {
        QTcpServer clear;
        QVERIFY(clear.listen(QHostAddress::LocalHost, 0));
        const QString address = "http://127.0.0.1:" + QString::number(clear.serverPort()) + "/";
        const QString file = writeSettings("clear.json", settingsFor(address));
        BuildSettings settings;
        QString why;
        QVERIFY(!settings.loadOverride(file, &why));
        QVERIFY2(why.contains("\"serviceBaseUrl.dev\" must be an https:// address"), qPrintable(why));
        TestContext::Setup setup;
        setup.settingsFiles << file;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TestContext(std::move(setup)));

        AppConfigValues values;
        values.env = QStringLiteral("dev");
        values.zntUrl = address;   // as if it had come past the host's checks
        context().config().setConfig(values);
        QVERIFY(callFailed("partner"));
        QTest::qWait(100);
        QVERIFY(!clear.hasPendingConnections());
    }

    // The console hides the customer's data in a service's message too, wherever it stands and
    // however it is written, also when the reply itself does not hold it.
    void messagesHidePersonalData_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("personal");
        QTest::newRow("name as the card writes it") << "Khách hàng NGUYỄN VĂN AN đã có tài khoản" << "NGUYỄN VĂN AN";
        QTest::newRow("name without accents") << "Khach hang Nguyen Van An da co tai khoan" << "Nguyen Van An";
        QTest::newRow("ID number") << "Số giấy tờ 001090012345 đã được đăng ký" << "001090012345";
        QTest::newRow("phone number") << "Số điện thoại 0912345678 không khớp" << "0912345678";
        QTest::newRow("a phone never seen") << "Gọi 0987654321 để được hỗ trợ" << "0987654321";
        QTest::newRow("birth date") << "Ngày sinh 01/01/1990 không hợp lệ" << "01/01/1990";
        QTest::newRow("address without accents") << "Dia chi so 1 duong vi du, phuong mau, ha noi sai" << "so 1 duong vi du, phuong mau, ha noi";
        QTest::newRow("customer number") << "cifNo CIF0012345 exists" << "CIF0012345";
    }
    void messagesHidePersonalData()
    {
        QFETCH(QString, message);
        QFETCH(QString, personal);
        ConsoleCapture console;
        // what the module sent and read earlier in the journey
        printReply(context(), "API_REQUEST: ", "{\"phone\":\"0912345678\",\"pid\":\"001090012345\"}");
        printReply(context(), "API_RESPONSE: ",
                   "{\"status\":\"SUCCESS\",\"data\":{\"fullName\":\"NGUYỄN VĂN AN\",\"dob\":\"01/01/1990\","
                   "\"address\":\"Số 1 Đường Ví Dụ, Phường Mẫu, Hà Nội\",\"cifNo\":\"CIF0012345\"}}");
        const QByteArray reply = QJsonDocument(QJsonObject{{"status", "FAIL"}, {"code", "LEAD-99"}, {"message", message}}).toJson();
        printReply(context(), "API_RESPONSE: ", reply);
        printReplyText(context(), "API_RESPONSE: ", message, reply);
        QVERIFY2(!console.mentions(personal), qPrintable(console.lines.join('\n')));
        QVERIFY(console.mentions("<hidden>"));
    }

    void ordinaryMessagesStayWhole()
    {
        ConsoleCapture console;
        printReply(context(), "API_RESPONSE: ", "{\"data\":{\"fullName\":\"NGUYỄN VĂN AN\"}}");
        printReplyText(context(), "API_RESPONSE: ", "Hệ thống đang bận, vui lòng thử lại sau", "{}");
        QVERIFY(console.containsLine("API_RESPONSE: Hệ thống đang bận, vui lòng thử lại sau"));
    }

    // A message of megabytes is printed bounded, on one line.
    void longMessagesAreBounded()
    {
        ConsoleCapture console;
        const QString message = "Lỗi\nFORGED LINE " + QString(5 << 20, QLatin1Char('m'));
        printReplyText(context(), "API_RESPONSE: ", message, "{}");
        QCOMPARE(console.lines.size(), 1);
        QVERIFY(console.lines.first().size() < 2000);
    }
};

QTEST_MAIN(TestHostileService)
#include "test_hostile_service.moc"
