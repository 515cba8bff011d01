// ApiZNTHelper against the sandbox's partner capture service: its four headers, the parts,
// replies returned unchanged, and the made-up -1 and -2 replies.
#include "api_test_base.h"
#include "apis/api_znt_helper.h"
#include "console_capture.h"
#include "apis/query_value.h"

#include <QTemporaryFile>

using namespace ekyc;
using namespace ekyc::test;

namespace {

// Ends right after "faceIdType=", so a test can append an encoded value or send it as it stands,
// with an empty one. It has no leading slash: the sandbox's base URL already ends in one.
const QString kFrontPath = "rest/v1/services/parse?parseType=LegalIdFront&faceIdType=";

// Builds a fresh AppConfigValues on each call, so a test that changes only the token key must
// still pass the address. The defaults are the values init() sets up for ordinary uploads.
void configurePartner(AppConfig &config, const QString &url, const QString &tokenKey = "sandbox-token-key",
                      const QString &csrf = "sandbox-csrf-token")
{
    AppConfigValues values;
    values.env = "dev";
    values.zntUrl = url;
    values.zntTokenKey = tokenKey;
    values.zntXCsrfToken = csrf;
    config.setConfig(values);
}

} // namespace

// Each row sends a real multipart upload to the sandbox, then checks what the service received and
// what the caller got back. The tests share one photo file for the whole run, while init() sets
// the partner configuration again before each test and data row. The _data functions run before
// init(), so their rows hold plain values and never touch context().
class TestApiZntHelper : public ApiTestBase {
    Q_OBJECT
    QTemporaryFile photo;

private slots:
    void initTestCase()
    {
        startSandbox();
        QVERIFY(photo.open());
        // Filler, not a real picture: the part's file name and type are expected to come from the
        // helper, not from the content. The video tests therefore send this same file.
        photo.write(QByteArray(3000, 'p'));
        // The helper is given only the file's name. Without the flush, the bytes could still sit
        // in this object's buffer and the upload would read a shorter file.
        photo.flush();
    }
    void init()
    {
        prepare();
        configurePartner(context().config(), sandbox.baseUrl());
    }
    void cleanup() { finish(); }

    void imageUploadOnTheWire()
    {
        context().session().setValue(QString("session-token-never-sent"));   // the bank's token is not for the partner
        ConsoleCapture console;
        const QString path = kFrontPath + queryValue("CCCD&x=1");
        // The helper is a temporary that lives until the end of the full statement, so it outlasts
        // the wait for its own reply.
        const auto reply = ekyc::waitFor(ApiZNTHelper(context()).upload(path, photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 200);
        const auto request = sandbox.lastRequest();
        QCOMPARE(request["target"].toString(), "/rest/v1/services/parse?parseType=LegalIdFront&faceIdType=CCCD%26x%3D1");
        // Keeps only the four headers the helper is answerable for, in the order received, so
        // those the network stack adds don't matter. The comparison then catches a missing,
        // repeated or reordered header, and one spelled in another case.
        QStringList ours;
        for (const auto &name : headerNames(request))
            if (QStringList{"Content-Type", "TokenKey", "x-csrf-token", "ChannelType"}.contains(name)) ours << name;
        QCOMPARE(ours, QStringList({"Content-Type", "TokenKey", "x-csrf-token", "ChannelType"}));
        QVERIFY(headerValue(request, "Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(headerValue(request, "ChannelType"), QString("Web"));
        for (const QString absent : {"Authorization", "clientId", "partnerCode", "lang", "channel"}) {
            // Starts as true so that the check fails, rather than passes by accident, if
            // headerValue() leaves the flag untouched.
            bool present = true;
            headerValue(request, absent, &present);
            QVERIFY2(!present, qPrintable(absent));
        }
        const auto part = request["parts"].toArray().first().toObject();
        QCOMPARE(part["name"].toString(), QString("image"));
        QCOMPARE(part["filename"].toString(), QString("front.jpeg"));
        QCOMPARE(part["contentType"].toString(), QString("image/jpeg"));
        QVERIFY(console.containsLine("url: " + sandbox.baseUrl() + path));
        QVERIFY(console.containsLine("===API_REQUEST upload image: " + sandbox.baseUrl() + path));
        QVERIFY(console.mentions("===API_RESPONSE: {\"errorType\""));
        // Both values did travel in this request's headers, so these two checks show that printing
        // the call leaves them out.
        QVERIFY(!console.mentions("sandbox-token-key"));
        QVERIFY(!console.mentions("sandbox-csrf-token"));
    }

    void videoPartByPlatform_data()
    {
        QTest::addColumn<bool>("iOS");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("contentType");
        QTest::newRow("iOS") << true << "livenss.mov" << "file/mov";
        QTest::newRow("android") << false << "liveness.mp4" << "file/mp4";
    }
    void videoPartByPlatform()
    {
        QFETCH(bool, iOS);
        QFETCH(QString, fileName);
        QFETCH(QString, contentType);
        // The platform is set before the upload because the part's name and type depend on it. The
        // local file is the same in both rows, so the platform alone makes the difference.
        context().platform().setCurrent(iOS ? Platform::iOS : Platform::android);
        const auto reply = ekyc::waitFor(ApiZNTHelper(context()).uploadVideo("rest/v1/services/liveness?action=verify", photo.fileName()));
        QCOMPARE(reply.statusCode, 200);
        const auto part = sandbox.lastRequest()["parts"].toArray().first().toObject();
        QCOMPARE(part["name"].toString(), QString("video"));
        QCOMPARE(part["filename"].toString(), fileName);
        QCOMPARE(part["contentType"].toString(), contentType);
    }

    void repliesComeBackUnchangedWithoutToasts()
    {
        // The fault is used up by the first upload. The second then reaches the sandbox's own
        // token check and gets 401; without the limit it would see the 500 again.
        sandbox.fault({{"path", "rest/v1/services/parse"}, {"status", 500}, {"body", "{\"statusCode\": 9}"}, {"times", 1}});
        auto reply = ekyc::waitFor(ApiZNTHelper(context()).upload(kFrontPath, photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 500);
        QCOMPARE(reply.bodyBytes, QByteArray("{\"statusCode\": 9}"));
        // wrong tokens: the service's own 401 reply, handed on as it is
        configurePartner(context().config(), sandbox.baseUrl(), "wrong");
        reply = ekyc::waitFor(ApiZNTHelper(context()).upload(kFrontPath, photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 401);
        QVERIFY(toasts().isEmpty());
    }

    void timeOutBeforeTheReplyBegins_data()
    {
        QTest::addColumn<bool>("video");
        QTest::newRow("image: toast") << false;
        QTest::newRow("video: no toast") << true;
    }
    void timeOutBeforeTheReplyBegins()
    {
        QFETCH(bool, video);
        // Only the fourth limit is short. It covers the wait until the reply begins: the sandbox
        // holds the reply for 1200 ms, three times the 400 ms allowed, while the 60 s limits
        // cannot run out first.
        shortenTimeouts(60000, 60000, 60000, 400);
        sandbox.fault({{"delayMs", 1200}, {"times", 1}});
        const auto reply = video ? ekyc::waitFor(ApiZNTHelper(context()).uploadVideo("rest/v1/services/liveness?action=verify", photo.fileName()))
                                 : ekyc::waitFor(ApiZNTHelper(context()).upload(kFrontPath, photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 408);
        // Spelled out instead of using the helper's constant, so a change to the text callers
        // receive fails here.
        QCOMPARE(reply.bodyBytes, QByteArray("{\"statusCode\": -1, \"statusMessage\": \"Timed out\"}"));
        if (video) QVERIFY(toasts().isEmpty());
        else QCOMPARE(toasts(), QList<Toast>({{"Timed out", true}}));
    }

    void slowBodyAfterTheReplyBeganIsWaitedFor()
    {
        shortenTimeouts(60000, 60000, 60000, 400);
        // The same 400 ms limit as in the test above, but now only the body is late. At 900 ms it
        // takes more than twice the limit and still arrives, because that limit stops counting
        // once the reply has begun.
        sandbox.fault({{"bodyDelayMs", 900}, {"times", 1}});
        const auto reply = ekyc::waitFor(ApiZNTHelper(context()).upload(kFrontPath, photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 200);
        QVERIFY(reply.body().contains("\"statusCode\":0"));
    }

    // What the host could not read as a reply, or a body that stalls past its deadline: the
    // made-up replies instead, for the picture and the video alike.
    void unreadableOrStalledRepliesBecomeMadeUpOnes_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("video");
        QTest::addColumn<QByteArray>("expected");
        // Status 500 alone does not cause the made-up reply:
        // repliesComeBackUnchangedWithoutToasts() gets a 500 with a JSON object handed on. Here
        // the body is what cannot be read, and the caller sees 408 instead of 500.
        const QJsonObject page{{"status", 500}, {"body", "<html>busy</html>"}, {"contentType", "text/html"}};
        const QJsonObject notAnObject{{"body", "[0]"}};
        const QJsonObject stalled{{"bodyDelayMs", 1500}};
        QTest::newRow("a page, image") << page << false << ApiZNTHelper::failureBody;
        QTest::newRow("a page, video") << page << true << ApiZNTHelper::failureBody;
        QTest::newRow("JSON but not an object") << notAnObject << false << ApiZNTHelper::failureBody;
        QTest::newRow("stalled body, image") << stalled << false << ApiZNTHelper::timeOutBody;
        QTest::newRow("stalled body, video") << stalled << true << ApiZNTHelper::timeOutBody;
    }
    void unreadableOrStalledRepliesBecomeMadeUpOnes()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, video);
        QFETCH(QByteArray, expected);
        // Now the second limit is the short one. It covers the body, so a body held for 1500 ms
        // runs past 300 ms, while the limit on the start of the reply stays at 60 s.
        shortenTimeouts(60000, 300, 60000, 60000);
        fault.insert("times", 1);
        sandbox.fault(fault);
        const auto reply = video ? ekyc::waitFor(ApiZNTHelper(context()).uploadVideo("rest/v1/services/liveness?action=verify", photo.fileName()))
                                 : ekyc::waitFor(ApiZNTHelper(context()).upload(kFrontPath, photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 408);
        QCOMPARE(reply.bodyBytes, expected);
    }

    void faceIdTypeTravelsAsOneQueryValue_data()
    {
        QTest::addColumn<QVariant>("faceIdType");
        QTest::addColumn<QString>("target");
        const QString front = "/rest/v1/services/parse?parseType=LegalIdFront&faceIdType=";
        QTest::newRow("plain") << QVariant("CCCD") << front + "CCCD";
        QTest::newRow("a blank") << QVariant("CC CD") << front + "CC%20CD";
        // Unencoded, this value would add a second parseType to the address. Encoded, "&" becomes
        // %26 and "=" becomes %3D, and the service reads it all as one faceIdType.
        QTest::newRow("a parameter of its own") << QVariant("CCCD&parseType=X") << front + "CCCD%26parseType%3DX";
        // An invalid QVariant stands for a value nobody configured. The parameter is still sent,
        // with nothing after the equals sign.
        QTest::newRow("not configured") << QVariant() << front;
    }
    void faceIdTypeTravelsAsOneQueryValue()
    {
        QFETCH(QVariant, faceIdType);
        QFETCH(QString, target);
        AppConfigValues values;
        values.env = "dev";
        values.zntUrl = sandbox.baseUrl();
        values.zntTokenKey = "sandbox-token-key";
        values.zntXCsrfToken = "sandbox-csrf-token";
        // Left untouched for the unconfigured row, so that row tests the field's default and not a
        // string set by the test.
        if (faceIdType.isValid()) values.faceIdType = faceIdType.toString();
        context().config().setConfig(values);
        const auto reply = ekyc::waitFor(ApiZNTHelper(context()).upload(ApiZNTHelper(context()).parsePath("LegalIdFront"), photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 200);
        QCOMPARE(sandbox.requests().size(), 1);
        QCOMPARE(sandbox.lastRequest()["target"].toString(), target);
    }

    // A path that is not a valid address, or a partner token with a line break, never leaves:
    // the made-up -2 reply comes back instead.
    void malformedRequestsNeverLeave_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tokenKey");
        QTest::newRow("a blank in the path") << kFrontPath + "CC CD" << "sandbox-token-key";
        // A line break ends a header, so this value would otherwise put a second header,
        // X-Injected, into the request.
        QTest::newRow("CR LF in the token key") << kFrontPath << "key\r\nX-Injected: yes";
    }
    void malformedRequestsNeverLeave()
    {
        QFETCH(QString, path);
        QFETCH(QString, tokenKey);
        configurePartner(context().config(), sandbox.baseUrl(), tokenKey);
        const auto reply = ekyc::waitFor(ApiZNTHelper(context()).upload(path, photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 408);
        QCOMPARE(reply.bodyBytes, ApiZNTHelper::failureBody);
        // The reply alone proves too little, since a request that was sent and then failed gets
        // the same one. The empty request list shows that nothing went out.
        QCOMPARE(sandbox.requests().size(), 0);
    }

    void failuresBecomeTheMinusTwoReply_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("video");
        QTest::newRow("no partner address, image") << "" << false;
        QTest::newRow("no partner address, video") << "" << true;
        // Port 1 on the local machine stands in for an unreachable service: the address is well
        // formed, so the call fails at connecting and not at the address check.
        QTest::newRow("nothing listening") << "https://127.0.0.1:1/" << false;
    }
    void failuresBecomeTheMinusTwoReply()
    {
        QFETCH(QString, url);
        QFETCH(bool, video);
        configurePartner(context().config(), url);
        ConsoleCapture console;
        const auto reply = video ? ekyc::waitFor(ApiZNTHelper(context()).uploadVideo("rest/v1/services/liveness?action=verify", photo.fileName()))
                                 : ekyc::waitFor(ApiZNTHelper(context()).upload(kFrontPath, photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 408);
        QCOMPARE(reply.bodyBytes, QByteArray("{\"statusCode\": -2, \"statusMessage\": \"Something went wrong\"}"));
        QVERIFY(console.mentions("===> API_ERROR: "));
        // Unlike an image upload that times out, these failures show the customer nothing; the
        // caller has only the reply to go by.
        QVERIFY(toasts().isEmpty());
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestApiZntHelper)
#include "test_api_znt_helper.moc"
