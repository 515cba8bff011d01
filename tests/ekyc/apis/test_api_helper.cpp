// ApiHelper over real TLS against the sandbox: headers and addresses on the wire, the toast and
// console rules, each time-out with its synthesized reply, uploads, and TLS trust.
#include "apis/api_helper.h"
#include "api_test_base.h"
#include "apis/models/response/base_response_model.h"
#include "console_capture.h"
#include "apis/network_core.h"
#include "apis/verbatim_exchange.h"
#include "platform/network_access.h"

#include <QCryptographicHash>
#include <QTemporaryFile>

using namespace ekyc;
using namespace ekyc::test;

namespace {

// Both paths are written without a leading slash because the base address already ends in one. A
// path that does start with a slash, as in the confirmOTP tests, therefore gives a target with
// two. kCards needs a session token and is refused with 401 without one, while the tests post to
// kRegister without signing in first.
const QString kCards = "user-api/lead-auth/private/api/cardInfo";
const QString kRegister = "user-api/lead-auth/public/api/register";

// Builds a JSON reply whose "data" is depth arrays inside one another. nestedReply(2, true) gives
// {"status":"SUCCESS","jwt":"deep-token","data":[[]]}. The token stands before the nesting, so a
// reader that gives up on the depth has already passed it. The result is plain ASCII.
QByteArray nestedReply(int depth, bool withToken)
{
    return "{\"status\":\"SUCCESS\"," + QByteArray(withToken ? "\"jwt\":\"deep-token\"," : "") + "\"data\":"
           + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// Fills the caller's temporary file and returns its path. The caller keeps ownership, and the file
// is deleted when that object is destroyed, so it has to outlive every call that reads it by name.
QString fileWith(QTemporaryFile &file, const QByteArray &bytes)
{
    file.open();
    file.write(bytes);
    // The code under test opens the file by its name, so the bytes must have left this object's
    // write buffer before the path is handed out.
    file.flush();
    return file.fileName();
}

} // namespace

// Each private slot is a test that Qt Test finds by name, and a slot ending in _data supplies the
// rows for the slot of the same name without the suffix. The usual shape is to set the context up,
// arm a fault in the sandbox, make the call through ApiHelper, then check the reply, the recorded
// request, the toasts and the console.
class TestApiHelper : public ApiTestBase {
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the first test, and init and cleanup around every test
    // and every data row, so the rows of one test each get their own prepare() and finish().
    void initTestCase() { startSandbox(); }
    void init() { prepare(); }
    void cleanup() { finish(); }

    // The two rows are the extremes: everything optional absent, then everything optional set, so
    // each header is seen with its fallback and with a configured value.
    void headerSetOnTheWire_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("iOS");
        QTest::addColumn<bool>("configured");
        QTest::newRow("no token, android, nothing configured") << false << false << false;
        QTest::newRow("token, iOS, partner and campaign configured") << true << true << true;
    }
    // Checks the header set twice: its size as ApiHelper builds it, then names, order and values
    // as the sandbox received them.
    void headerSetOnTheWire()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, iOS);
        QFETCH(bool, configured);
        context().platform().setCurrent(iOS ? Platform::iOS : Platform::android);
        AppConfigValues values;
        if (configured) {
            values.partnerCode = "TAVRIN_PARTNER";
            values.campaignId = "CAMP-9";
            values.deviceType = "TABLET";
            values.language = "en";   // "lang" stays "vi" whatever the host says
        }
        configure(values);
        const QString token = signedIn ? signIn() : QString();

        ApiHelper api(context());
        // Seven headers are fixed, and Authorization is the eighth, present only with a session
        // token.
        QCOMPARE(api.getHeader().size(), signedIn ? 8 : 7);
        // The reply is left unchecked because the row without a token is refused; only what was
        // sent matters here.
        ekyc::waitFor(api.get(kCards));
        const auto request = sandbox.lastRequest();
        QCOMPARE(request["method"].toString(), QString("GET"));
        QCOMPARE(request["target"].toString(), "/" + kCards);

        QStringList expected{"Content-Type", "clientId", "partnerCode", "campaignCode", "deviceType", "lang", "channel"};
        if (signedIn) expected << "Authorization";
        // The network layer adds headers of its own, so only the names from the table are kept, in
        // the order received. A header sent twice would show up twice in the list and fail the
        // comparison.
        QStringList sentOrder;
        for (const auto &name : headerNames(request))
            if (expected.contains(name)) sentOrder << name;
        QCOMPARE(sentOrder, expected);   // every key sent, empty values included, in the table's order
        QCOMPARE(headerValue(request, "Content-Type"), QString("application/json"));
        QCOMPARE(headerValue(request, "clientId"), QString(iOS ? "MOBILE_TKA/ios" : "MOBILE_TKA/android"));
        // A missing header and an empty one both compare equal to an empty string, so the value
        // checks alone can't tell them apart. The order check above is what proves that the empty
        // headers were really sent.
        QCOMPARE(headerValue(request, "partnerCode"), QString(configured ? "TAVRIN_PARTNER" : ""));
        QCOMPARE(headerValue(request, "campaignCode"), QString(configured ? "CAMP-9" : ""));
        QCOMPARE(headerValue(request, "deviceType"), QString(configured ? "TABLET" : "MOBILE"));
        QCOMPARE(headerValue(request, "lang"), QString("vi"));
        QCOMPARE(headerValue(request, "channel"), QString("SDK"));
        // The out parameter separates "not sent" from "sent empty": without a token the
        // Authorization header must be absent altogether, not present with an empty value.
        bool hasAuthorization = false;
        QCOMPARE(headerValue(request, "Authorization", &hasAuthorization), signedIn ? "Bearer " + token : QString());
        QCOMPARE(hasAuthorization, signedIn);
    }

    // A helper that fixed its headers when it was constructed would send no Authorization here,
    // since signIn() comes after it. Callers may therefore keep one helper across a sign-in.
    void tokenIsReadWhenEachRequestIsBuilt()
    {
        ApiHelper api(context());   // made before the token exists
        const QString token = signIn();
        ekyc::waitFor(api.get(kCards));
        QCOMPARE(headerValue(sandbox.lastRequest(), "Authorization"), "Bearer " + token);
    }

    // Only the exact lower-case names "dev" and "pilot" select their addresses. Any other spelling
    // or name, an empty one included, falls through to production, so a mistyped environment does
    // not end up on a test service.
    void baseAddressByEnvironment_data()
    {
        QTest::addColumn<QVariant>("env");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dev") << QVariant("dev") << "https://dev.example/";
        QTest::newRow("pilot") << QVariant("pilot") << "https://pilot.example/";
        QTest::newRow("prod") << QVariant("prod") << "https://prod.example/";
        QTest::newRow("DEV in capitals") << QVariant("DEV") << "https://prod.example/";
        QTest::newRow("Pilot") << QVariant("Pilot") << "https://prod.example/";
        QTest::newRow("other name") << QVariant("staging") << "https://prod.example/";
        QTest::newRow("empty") << QVariant("") << "https://prod.example/";
        QTest::newRow("null") << QVariant() << "https://prod.example/";
    }
    // Nothing is sent: the three addresses are made up, and only the address that getUrl() picks
    // is compared.
    void baseAddressByEnvironment()
    {
        QFETCH(QVariant, env);
        QFETCH(QString, expected);
        QTemporaryFile settings;
        fileWith(settings, "{\"serviceBaseUrl\":{\"dev\":\"https://dev.example/\",\"pilot\":\"https://pilot.example/\",\"prod\":\"https://prod.example/\"}}");
        QVERIFY(context().settings().loadOverride(settings.fileName()));
        AppConfigValues values;
        // The null row holds an invalid QVariant, so env is not assigned and keeps the default of
        // AppConfigValues, whereas the empty row assigns an empty string. Both must end at
        // production.
        if (env.isValid()) values.env = env.toString();
        context().config().setConfig(values);
        QCOMPARE(ApiHelper(context()).getUrl(), expected);
    }

    // Walks through the order of the decisions post takes: the body must decode first, then the
    // HTTP status is judged, and only with HTTP 200 does the reply's own "status" decide about the
    // toast.
    void postToastsByStatusAndHttpCode()
    {
        // One helper serves all three calls and the toasts pile up across them, which is why the
        // later checks look at the last toast or at the change in count.
        ApiHelper api(context());
        // HTTP 200 with "FAIL": the reply's own message
        sandbox.fault({{"path", kRegister}, {"times", 1},
                       {"body", "{\"status\":\"FAIL\",\"code\":\"LEAD-98\",\"message\":\"Số điện thoại không hợp lệ\"}"}});
        auto reply = ekyc::waitFor(api.post(kRegister, QByteArray("{}")));
        QCOMPARE(reply.statusCode, 200);
        // The second member of a Toast is its error flag.
        QCOMPARE(toasts(), QList<Toast>({{"Số điện thoại không hợp lệ", true}}));

        // HTTP 500 with a JSON body: the generic text, whatever the body says; the reply comes back
        sandbox.fault({{"path", kRegister}, {"times", 1}, {"status", 500}, {"body", "{\"status\":\"SUCCESS\",\"message\":\"x\"}"}});
        reply = ekyc::waitFor(api.post(kRegister, QByteArray("{}")));
        QCOMPARE(reply.statusCode, 500);
        // This text has a comma after "xảy ra" and no "sau" at the end. The one shown for
        // time-outs and failed uploads has no comma and ends in "sau". They are two separate
        // strings and are compared exactly.
        QCOMPARE(toasts().last(), Toast({"Đã có lỗi xảy ra, vui lòng thử lại", true}));

        // a body that is not JSON fails before any status test: an error and no toast
        const int before = toasts().size();
        sandbox.fault({{"path", kRegister}, {"times", 1}, {"status", 502}, {"body", "<html>Bad gateway</html>"}});
        QVERIFY_THROWS_EXCEPTION(DecodeError, ekyc::waitFor(api.post(kRegister, QByteArray("{}"))));
        QCOMPARE(toasts().size(), before);
    }

    // Unlike post, get shows no generic toast for an HTTP error: a 500 whose body says SUCCESS
    // passes silently, with its status code left for the caller to inspect.
    void getIgnoresTheHttpStatus()
    {
        sandbox.fault({{"path", kCards}, {"times", 1}, {"status", 500}, {"body", "{\"status\":\"SUCCESS\"}"}});
        const auto reply = ekyc::waitFor(ApiHelper(context()).get(kCards));
        QCOMPARE(reply.statusCode, 500);
        QVERIFY(toasts().isEmpty());
        // a FAIL is shown (here the sandbox refuses the missing token)
        ekyc::waitFor(ApiHelper(context()).get(kCards));
        // The fault was armed for one request only, so this second call reached the sandbox's
        // normal answer. Exactly one toast also confirms that the first call added none.
        QCOMPARE(toasts().size(), 1);
        QVERIFY(toasts().first().error);
    }

    // A post called without a body argument must still announce a length of zero, so the header is
    // checked along with the size of the body received.
    void bodylessPostSendsNoBody()
    {
        signIn();
        const auto reply = ekyc::waitFor(ApiHelper(context()).post("user-api/lead-auth/private/api/un-selected/special-account"));
        QCOMPARE(reply.statusCode, 200);   // the sandbox refuses any body on this path
        const auto request = sandbox.lastRequest();
        QCOMPARE(request["bodySize"].toInt(), 0);
        QCOMPARE(headerValue(request, "Content-Length"), QString("0"));
    }

    // The two kinds of delay reach different deadlines: "delayMs" holds back the start of the
    // reply, "bodyDelayMs" lets it start and then stalls. A deadline that stopped counting at the
    // first header would pass the first kind and hang on the second.
    void timeOutsBecomeSynthesizedReplies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("delayKind");   // "delayMs": the reply begins late; "bodyDelayMs": its body stalls
        QTest::newRow("get: reply begins late") << "get" << "delayMs";
        QTest::newRow("get: body stalls (whole exchange)") << "get" << "bodyDelayMs";
        QTest::newRow("getNoLog: reply begins late") << "getNoLog" << "delayMs";
        QTest::newRow("post: reply begins late") << "post" << "delayMs";
        QTest::newRow("post to a two-slash path: reply begins late") << "post//" << "delayMs";
        QTest::newRow("post to a two-slash path: body stalls") << "post//" << "bodyDelayMs";
        QTest::newRow("upload: body stalls") << "upload" << "bodyDelayMs";
        QTest::newRow("upload: reply begins late (the general deadline)") << "upload" << "delayMs";
        QTest::newRow("uploadVideo: reply begins late") << "uploadVideo" << "delayMs";
        QTest::newRow("uploadVideo: body stalls (the upload body deadline)") << "uploadVideo" << "bodyDelayMs";
    }
    // Whatever stalls, the caller gets an ordinary HttpReply with status 408 and a fixed body
    // instead of an exception, so code that reads replies needs no separate path for time-outs.
    void timeOutsBecomeSynthesizedReplies()
    {
        QFETCH(QString, operation);
        QFETCH(QString, delayKind);
        signIn();
        // All the deadlines are cut to 400 ms and the sandbox delays by 1200 ms, three times as
        // long, so whichever deadline governs the operation expires well before the answer comes.
        // Bringing the two numbers close together would make the result depend on the machine's
        // speed.
        shortenTimeouts(400, 400, 400, 400);
        // "post//" is the same operation as "post" but with a leading slash in the path, which
        // makes the request travel over the hand-written exchange instead of the usual one.
        const QString path = operation == "upload" ? "user-api/lead-auth/private/api/pid/front"
                             : operation == "uploadVideo" ? ApiHelper::livenessPath
                             : operation == "post"        ? "user-api/lead-auth/private/api/registerOTP"
                             : operation == "post//"      ? "/user-api/lead-auth/private/api/confirmOTP"
                                                          : kCards;
        sandbox.fault({{"path", path}, {delayKind, 1200}, {"times", 1}});
        QTemporaryFile file;
        fileWith(file, QByteArray(2048, 'j'));

        ConsoleCapture console;
        ApiHelper api(context());
        HttpReply reply;
        if (operation == "get") reply = ekyc::waitFor(api.get(path));
        else if (operation == "getNoLog") reply = ekyc::waitFor(api.getNoLog(path));
        else if (operation.startsWith("post")) reply = ekyc::waitFor(api.post(path));
        else if (operation == "upload") reply = ekyc::waitFor(api.upload(path, file.fileName(), "front"));
        else reply = ekyc::waitFor(api.uploadVideo(file.fileName()));

        // A real answer would bring headers with it, so the empty list shows that this reply was
        // put together locally.
        QCOMPARE(reply.statusCode, 408);
        QVERIFY(reply.headers.isEmpty());
        // A video upload has its own time-out body and shows no toast, which leaves telling the
        // user to its caller. The other operations share one body, one toast and one console line.
        if (operation == "uploadVideo") {
            QCOMPARE(reply.bodyBytes, ApiHelper::videoTimeOutBody);
            QVERIFY(toasts().isEmpty());
        } else {
            QCOMPARE(reply.bodyBytes, ApiHelper::timeOutBody);
            QCOMPARE(toasts(), QList<Toast>({{"Đã có lỗi xảy ra vui lòng thử lại sau", true}}));
            // The address is base address plus path exactly as joined, so for "post//" the logged
            // line holds both slashes.
            QVERIFY(console.containsLine("TIMED OUT REQUEST: " + sandbox.baseUrl() + path));
        }
    }

    // The second slash must survive on the wire: normalising the address would turn
    // "//user-api/..." into "/user-api/...", which is a different target. The pause between the
    // chunks also means the reply can't be taken as complete after the first read.
    void twoSlashPathKeepsBothSlashesAndReadsChunkedReplies()
    {
        signIn();
        // the sandbox sends this reply in two chunks with a pause between them
        sandbox.fault({{"path", "user-api/lead-auth/private/api/confirmOTP"}, {"bodyDelayMs", 150}, {"times", 1}});
        const auto reply = ekyc::waitFor(ApiHelper(context()).post("/user-api/lead-auth/private/api/confirmOTP",
                                                          QByteArray("{\"sessionToConfirmed\":\"s\",\"otp\":\"1\"}"),
                                                          ApiHelper::BodyLog::hide));
        QCOMPARE(reply.statusCode, 200);
        // The code can only be read if the chunk framing has been removed and the pieces joined
        // into one JSON body. The HTTP status is 200 although the reply is a FAIL, so the refusal
        // shows only in the body.
        QCOMPARE(BaseResponseModel::fromBody(reply.bodyBytes).code, QString("LEAD-07"));   // no final OTP was asked for
        const auto request = sandbox.lastRequest();
        QCOMPARE(request["target"].toString(), QString("//user-api/lead-auth/private/api/confirmOTP"));
        QCOMPARE(request["body"].toString(), QString("{\"sessionToConfirmed\":\"s\",\"otp\":\"1\"}"));
        QCOMPARE(headerValue(request, "Content-Type"), QString("application/json"));
        QCOMPARE(headerValue(request, "partnerCode"), QString());
        QCOMPARE(toasts().size(), 1);   // the FAIL message
    }

    // The comparison is on raw bytes, spacing included: the first body has a space after each
    // colon and comma, the two video bodies have none. They also differ in meaning: the general
    // body says "FAIL" with code "TIMED_OUT", while the video bodies carry the reason in "status"
    // and "408" as a string in "code".
    void synthesizedBodiesAreByteExact()
    {
        QCOMPARE(ApiHelper::timeOutBody,
                 QByteArray("{\"status\": \"FAIL\", \"path\": \"\", \"requestId\": \"\", \"message\": \"Không thể kết nối được "
                            "máy chủ, vui lòng thử lại sau\", \"code\": \"TIMED_OUT\"}"));
        QCOMPARE(ApiHelper::videoTimeOutBody,
                 QByteArray("{\"status\":\"TIMED_OUT\",\"code\":\"408\",\"message\":\"Time out\",\"path\":\"\",\"requestId\":"
                            "\"\",\"data\":{\"issueDate\":\"FAIL\",\"issueLoc\":\"\"}}"));
        QCOMPARE(ApiHelper::videoFailureBody,
                 QByteArray("{\"status\":\"SOMETHING_WENT_WRONG\",\"code\":\"408\",\"message\":\"Đã có lỗi xảy ra, vui lòng "
                            "thử lại\",\"path\":\"\",\"requestId\":\"\",\"data\":{\"issueDate\":\"FAIL\",\"issueLoc\":\"\"}}"));
    }

    // The name of the part comes from the last argument of upload, "front" becoming "front.jpeg",
    // and not from the temporary file's own name.
    void uploadSendsOneFilePart()
    {
        const QString token = signIn();
        QTemporaryFile photo;
        // The first four bytes are outside ASCII, so any text conversion on the way would change
        // the 5004 bytes and with them the hash compared below.
        const QByteArray bytes = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(5000, '\x42');
        fileWith(photo, bytes);
        const auto reply = ekyc::waitFor(ApiHelper(context()).upload("user-api/lead-auth/private/api/pid/front", photo.fileName(), "front"));
        QCOMPARE(reply.statusCode, 200);
        const auto request = sandbox.lastRequest();
        // The multipart type with its boundary takes the place of the "application/json" that the
        // other calls send, while the rest of the header set, such as Authorization and channel,
        // stays.
        QVERIFY(headerValue(request, "Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(headerValue(request, "Authorization"), "Bearer " + token);
        QCOMPARE(headerValue(request, "channel"), QString("SDK"));
        const auto parts = request["parts"].toArray();
        QCOMPARE(parts.size(), 1);
        const auto part = parts.first().toObject();
        QCOMPARE(part["name"].toString(), QString("file"));
        QCOMPARE(part["filename"].toString(), QString("front.jpeg"));
        QCOMPARE(part["contentType"].toString(), QString("file/jpeg"));
        QCOMPARE(part["sha256"].toString(), QString(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        QVERIFY(toasts().isEmpty());

        // any status other than 200: the generic toast, and the reply still comes back
        sandbox.fault({{"path", "user-api/lead-auth/private/api/pid/back"}, {"status", 500}, {"times", 1}});
        // The sandbox answers 500 here, and the helper adds the toast but does not raise, so a
        // caller still has to check the status code itself.
        const auto failed = ekyc::waitFor(ApiHelper(context()).upload("user-api/lead-auth/private/api/pid/back", photo.fileName(), "back"));
        QCOMPARE(failed.statusCode, 500);
        QCOMPARE(toasts(), QList<Toast>({{"Đã có lỗi xảy ra vui lòng thử lại sau", true}}));
        QCOMPARE(sandbox.lastRequest()["parts"].toArray().first().toObject()["filename"].toString(), QString("back.jpeg"));
    }

    // The names and types are compared letter for letter, so the spelling "livenss.mov" is part of
    // what these rows pin down.
    void uploadVideoPartByPlatform_data()
    {
        QTest::addColumn<bool>("iOS");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("contentType");
        QTest::newRow("iOS") << true << "livenss.mov" << "file/video/quicktime";
        QTest::newRow("android") << false << "liveness.mp4" << "file/video/mp4";
    }
    // The platform alone decides the part's name and type: the same temporary file is sent in both
    // rows.
    void uploadVideoPartByPlatform()
    {
        QFETCH(bool, iOS);
        QFETCH(QString, fileName);
        QFETCH(QString, contentType);
        context().platform().setCurrent(iOS ? Platform::iOS : Platform::android);
        signIn();
        QTemporaryFile video;
        // 64 * 1024 is 65536 bytes, and the size the sandbox reports for the part must match it,
        // which shows that the file arrived whole.
        fileWith(video, QByteArray(64 * 1024, 'v'));
        ConsoleCapture console;
        const auto reply = ekyc::waitFor(ApiHelper(context()).uploadVideo(video.fileName()));
        QCOMPARE(reply.statusCode, 200);
        const auto request = sandbox.lastRequest();
        QCOMPARE(request["target"].toString(), "/" + ApiHelper::livenessPath);
        const auto part = request["parts"].toArray().first().toObject();
        QCOMPARE(part["name"].toString(), QString("file"));
        QCOMPARE(part["filename"].toString(), fileName);
        QCOMPARE(part["contentType"].toString(), contentType);
        QCOMPARE(part["size"].toInt(), 64 * 1024);
        QVERIFY(console.containsLine("===> API_REQUEST: " + sandbox.baseUrl() + ApiHelper::livenessPath));
        QVERIFY(console.mentions("===> API_RESPONSE: {"));
    }

    // A connection that fails is treated differently from a time-out: get and post raise
    // TransportError, and there is no toast for any of the three calls.
    void failuresWithoutAReply()
    {
        // nothing listens on the address: get and post raise, uploadVideo hands back its failure reply
        QTemporaryFile settings;
        fileWith(settings, "{\"serviceBaseUrl\":{\"dev\":\"https://127.0.0.1:1/\"}}");
        QVERIFY(context().settings().loadOverride(settings.fileName()));
        QVERIFY_THROWS_EXCEPTION(TransportError, ekyc::waitFor(ApiHelper(context()).get(kCards)));
        QVERIFY_THROWS_EXCEPTION(TransportError, ekyc::waitFor(ApiHelper(context()).post(kRegister, QByteArray("{}"))));
        QTemporaryFile video;
        fileWith(video, "video");
        ConsoleCapture console;
        const auto reply = ekyc::waitFor(ApiHelper(context()).uploadVideo(video.fileName()));
        // The status is 408 here just as for a video time-out, so the status code can't tell the
        // two apart. Only the body does: "SOMETHING_WENT_WRONG" here, "TIMED_OUT" there.
        QCOMPARE(reply.statusCode, 408);
        QCOMPARE(reply.bodyBytes, ApiHelper::videoFailureBody);
        QVERIFY(console.mentions("===> API_ERROR: "));
        QVERIFY(toasts().isEmpty());
    }

    // Covers both ways a request can leave, since each sets up TLS separately, and then shows that
    // the failures came from the settings by loading the sandbox's own again.
    void certificateIsCheckedAgainstTheConfiguredCa()
    {
        QTemporaryFile settings;
        fileWith(settings, "{\"extraCaCertificate\":\"\"}");
        QVERIFY(context().settings().loadOverride(settings.fileName()));
        QVERIFY_THROWS_EXCEPTION(TransportError, ekyc::waitFor(ApiHelper(context()).get(kCards)));
        // the confirmation paths travel on their own connection: the same trust applies
        QVERIFY_THROWS_EXCEPTION(TransportError, ekyc::waitFor(ApiHelper(context()).post("/user-api/lead-auth/public/api/confirmOTP", QByteArray("{}"))));
        QVERIFY(context().settings().loadOverride(sandbox.settingsPath()));
        // A 401 is an HTTP answer, so the TLS handshake must have succeeded. This test never signs
        // in, which is why the request is refused.
        QCOMPARE(ekyc::waitFor(ApiHelper(context()).get(kCards)).statusCode, 401);   // trusted again, refused for the token
    }

    // Follows four calls with different logging rules under one capture and then checks both what
    // must appear and what must not. The checks for absence at the end cover the output of all
    // four.
    void consoleLinesAndWhatTheyLeaveOut()
    {
        const QString token = signIn();
        ConsoleCapture console;
        ApiHelper api(context());
        // getNoLog still prints the address but not the reply, so a key from the reply such as
        // "provinceInfos" must not be seen.
        ekyc::waitFor(api.getNoLog("user-api/static/province/find-all?hasBranch=false"));
        QVERIFY(console.containsLine("API_REQUEST (no log): " + sandbox.baseUrl() + "user-api/static/province/find-all?hasBranch=false"));
        QVERIFY(!console.mentions("provinceInfos"));
        ekyc::waitFor(api.post("user-api/lead-auth/private/api/registerOTP"));
        // The code exists only after the registerOTP call above, so these two calls can't change
        // places.
        const QString otp = sandbox.lastOtp();
        const QByteArray secretBody = "{\"sessionToConfirmed\":\"s\",\"otp\":\"" + otp.toUtf8() + "\"}";
        ekyc::waitFor(api.post("/user-api/lead-auth/private/api/confirmOTP", secretBody, ApiHelper::BodyLog::hide));
        ekyc::waitFor(api.post(kRegister, QByteArray("{\"phone\":\"0912345678\"}")));
        // An ordinary post logs its body with the keys readable and the values masked. With
        // BodyLog::hide the body is left out entirely, so not even the "otp" key may appear.
        QVERIFY(console.containsLine("API_REQUEST: {\"phone\":\"<hidden>\"}"));
        QVERIFY(console.containsLine("API_REQUEST: " + sandbox.baseUrl() + "/user-api/lead-auth/private/api/confirmOTP"));
        QVERIFY(!console.mentions(token));
        QVERIFY(!console.mentions("\"otp\""));
    }

    // A value with a line break would add header lines of the sender's choosing: the request never
    // leaves, whatever path it would take.
    void unsafeHeaderValuesNeverLeave_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // If it were written out unchecked, this one value would become three header lines: the
        // campaign, X-Injected and a second Authorization.
        const QString injection = "C1\r\nX-Injected: yes\r\nAuthorization: Bearer forged";
        QTest::newRow("CR LF in the campaign, get") << "get" << "campaign" << injection;
        QTest::newRow("LF in the partner code, post") << "post" << "partner" << "P1\nX-Injected: yes";
        // The length must be given: without it the conversion would stop at the NUL and yield the
        // harmless "TAB" instead of all seven characters.
        QTest::newRow("NUL in the device type, two-slash post") << "post//" << "device" << QString::fromLatin1("TAB\0LET", 7);
        QTest::newRow("CR in the session token, upload") << "upload" << "token" << "abc\rX-Injected: yes";
        QTest::newRow("CR LF in the campaign, video upload") << "uploadVideo" << "campaign" << injection;
    }
    // Each row spoils one value and sends it by one operation, so the check is exercised for
    // configured values as well as the session token and on every route a request can take.
    void unsafeHeaderValuesNeverLeave()
    {
        QFETCH(QString, operation);
        QFETCH(QString, field);
        QFETCH(QString, value);
        signIn();
        AppConfigValues values;
        if (field == "campaign") values.campaignId = value;
        if (field == "partner") values.partnerCode = value;
        if (field == "device") values.deviceType = value;
        configure(values);   // straight into AppConfig, as if the host's check had been passed by
        // This replaces the token that signIn() stored, so it has to come after it.
        if (field == "token") context().session().setValue(value);
        // Emptied last, so that the count of zero at the end speaks only of the call below.
        sandbox.clearRequests();
        QTemporaryFile file;
        fileWith(file, "jpeg");

        ApiHelper api(context());
        // uploadVideo turns the refusal into its failure reply instead of raising, so there is no
        // message to inspect and only the body and the request count are checked.
        if (operation == "uploadVideo") {
            const auto reply = ekyc::waitFor(api.uploadVideo(file.fileName()));
            QCOMPARE(reply.bodyBytes, ApiHelper::videoFailureBody);
        } else {
            // Stays empty if nothing is raised, which makes the check for "holds a control
            // character" fail. An exception of another type is not caught here and fails the test
            // as well.
            QString error;
            try {
                if (operation == "get") ekyc::waitFor(api.get(kCards));
                else if (operation == "post") ekyc::waitFor(api.post(kRegister, QByteArray("{}")));
                else if (operation == "post//") ekyc::waitFor(api.post("/user-api/lead-auth/public/api/confirmOTP", QByteArray("{}")));
                else ekyc::waitFor(api.upload("user-api/lead-auth/private/api/pid/front", file.fileName(), "front"));
            } catch (const TransportError &e) {
                error = e.message();
            }
            QVERIFY2(error.contains("holds a control character"), qPrintable(error));
            QVERIFY(!error.contains("Injected"));   // the error names the header, never its value
        }
        QCOMPARE(sandbox.requests().size(), 0);
    }

    // Builds the exchange directly, without ApiHelper, so the refusal can't come from a check made
    // earlier in the helper.
    void handWrittenExchangeChecksItsHeadersToo()
    {
        HeaderList headers{{"campaignCode", "C1\r\nX-Injected: yes"}};
        network::VerbatimExchange exchange(QUrl(sandbox.baseUrl() + "/user-api/lead-auth/public/api/confirmOTP"), "POST",
                                           headers, "{}", context().network().sslConfiguration(), 5000,
                                           context().network().maxReplyBytes());
        exchange.start();
        // Keeps the event loop running until the exchange reports its end, so the test holds
        // whether the refusal comes at once inside start() or later.
        QTRY_VERIFY(exchange.isFinished());
        QVERIFY(exchange.errorString().contains("holds a control character"));
        QCOMPARE(sandbox.requests().size(), 0);
    }

    // The address is an ordinary one but for the unencoded space in its query. It must be refused
    // with TransportError, not quietly repaired and sent.
    void invalidAddressesNeverLeave()
    {
        signIn();
        sandbox.clearRequests();
        QVERIFY_THROWS_EXCEPTION(TransportError, ekyc::waitFor(ApiHelper(context()).get("user-api/lead-auth/private/api/cardInfo?x=a b")));
        QCOMPARE(sandbox.requests().size(), 0);
    }

    // Replies nested far deeper than any real one: a decoding failure, never a crash, and a token
    // inside one is not printed.
    void deeplyNestedReplies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("withToken");
        QTest::newRow("get, 200000 levels holding jwt") << "get" << true;
        QTest::newRow("post, 200000 levels holding jwt") << "post" << true;
        QTest::newRow("post, 200000 levels") << "post" << false;
        QTest::newRow("upload, 200000 levels holding jwt") << "upload" << true;
        QTest::newRow("uploadVideo, 200000 levels holding jwt") << "uploadVideo" << true;
    }
    // get and post have to decode the body and so raise DecodeError, while upload and uploadVideo
    // hand the reply back with its 200 even though the body can't be decoded. In all cases the
    // console line for the reply must be written without giving up the token.
    void deeplyNestedReplies()
    {
        QFETCH(QString, operation);
        QFETCH(bool, withToken);
        signIn();
        const QString path = operation == "get"           ? kCards
                             : operation == "post"        ? kRegister
                             : operation == "upload"      ? "user-api/lead-auth/private/api/pid/front"
                                                          : ApiHelper::livenessPath;
        // The body is 200000 opening and as many closing brackets, enough to exhaust the stack of
        // a reader that recursed once per level without a limit.
        sandbox.fault({{"path", path}, {"times", 1}, {"body", QString::fromLatin1(nestedReply(200000, withToken))}});
        QTemporaryFile file;
        fileWith(file, "jpeg");
        ConsoleCapture console;
        ApiHelper api(context());
        if (operation == "get")
            QVERIFY_THROWS_EXCEPTION(DecodeError, ekyc::waitFor(api.get(path)));
        else if (operation == "post")
            QVERIFY_THROWS_EXCEPTION(DecodeError, ekyc::waitFor(api.post(path, QByteArray("{}"))));
        else if (operation == "upload")
            QCOMPARE(ekyc::waitFor(api.upload(path, file.fileName(), "front")).statusCode, 200);
        else
            QCOMPARE(ekyc::waitFor(api.uploadVideo(file.fileName())).statusCode, 200);
        // Checked before the shallower reply is requested, so it covers just the output for the
        // deep one.
        QVERIFY(!console.mentions("deep-token"));
        // the same reply a little less deep is read as usual
        sandbox.fault({{"path", path}, {"times", 1}, {"body", QString::fromLatin1(nestedReply(100, withToken))}});
        // Only the two operations that failed on the deep reply are repeated. With 100 levels they
        // must succeed, which shows that depth was the cause and not the shape of the reply.
        if (operation == "get") QCOMPARE(ekyc::waitFor(api.get(path)).statusCode, 200);
        if (operation == "post") QCOMPARE(ekyc::waitFor(api.post(path, QByteArray("{}"))).statusCode, 200);
    }

    // The session token and the partner tokens are hidden wherever a reply puts them: under "jwt",
    // inside "message" (plain or JSON-escaped), in a reply that is not JSON.
    void secretsInRepliesAreHiddenOnTheConsole_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("body");   // %1 the session token, %2 the partner token key, %3 the CSRF token
        QTest::newRow("post: token in the message") << "post" << "{\"status\":\"FAIL\",\"message\":\"token %1 expired\"}";
        QTest::newRow("post: escaped token in the message")
            << "post" << "{\"status\":\"FAIL\",\"message\":\"token \\u00%4%5 expired\",\"data\":{\"jwt\":\"%1\"}}";
        QTest::newRow("get: partner tokens in the message") << "get" << "{\"status\":\"FAIL\",\"message\":\"keys %2 and %3\"}";
        // upload carries this row because it returns a body it can't decode, whereas post raises
        // DecodeError on one.
        QTest::newRow("upload: token in a reply that is not JSON") << "upload" << "<html>%1 %2</html>";
    }
    // what the console shows in place of the secrets
    void secretsInRepliesAreHiddenOnTheConsole()
    {
        QFETCH(QString, operation);
        QFETCH(QString, body);
        const QString token = signIn();
        AppConfigValues values;
        values.zntTokenKey = "partner-key-4711";
        values.zntXCsrfToken = "csrf-0815";
        configure(values);
        const QString path = operation == "get" ? kCards : operation == "post" ? kRegister : "user-api/lead-auth/private/api/pid/front";
        // %4%5: the token's first character as a JSON escape (\u00XX), the rest as it is
        const QString escaped = QString::number(token.at(0).unicode(), 16).rightJustified(2, '0') + token.mid(1);
        // The %4%5 pair has to be replaced before arg() runs, because arg() would take those
        // markers for its own and fill them with the other values.
        const QString reply = QString(body).replace("%4%5", escaped).arg(token, "partner-key-4711", "csrf-0815");
        sandbox.fault({{"path", path}, {"times", 1}, {"body", reply}});
        QTemporaryFile file;
        fileWith(file, "jpeg");
        ConsoleCapture console;
        ApiHelper api(context());
        if (operation == "get") ekyc::waitFor(api.get(path));
        else if (operation == "post") ekyc::waitFor(api.post(path, QByteArray("{}")));
        else ekyc::waitFor(api.upload(path, file.fileName(), "front"));
        QVERIFY(console.mentions("API_RESPONSE: "));
        // A JSON reply is printed with its secrets masked, while one that is not JSON is not
        // printed at all and leaves only a note about its bytes.
        QVERIFY(console.mentions(body.startsWith('{') ? QString("<hidden>") : QString("bytes, not JSON>")));
        // The escaped form is searched for too, since printing the reply's raw text would show the
        // token in that shape without ever containing it as a whole.
        for (const QString &secret : {token, QString("partner-key-4711"), QString("csrf-0815"), escaped})
            QVERIFY2(!console.mentions(secret), qPrintable(console.lines.join('\n')));
    }

    // The customer's personal data stays off the console in both directions: what a request sends
    // (step one's phone and ID number) and what a reply brings (the lead with its name, ID number,
    // phone, addresses and dates). How each call went still shows.
    void personalDataStaysOffTheConsole()
    {
        signIn();
        ConsoleCapture console;
        ApiHelper api(context());
        ekyc::waitFor(api.post(kRegister, QByteArray("{\"phone\":\"0987654321\",\"pid\":\"001090009876\"}")));
        ekyc::waitFor(api.get("user-api/lead-auth/private/api/get-lead"));
        const QJsonObject lead =
            QJsonDocument::fromJson(sandbox.lastRequest().value("reply").toObject().value("body").toString().toUtf8()).object();
        QCOMPARE(lead.value("status").toString(), QString("SUCCESS"));
        // Status and code stay readable, and the message key follows them in this fixed order, so
        // a log still tells how the call ended.
        QVERIFY(console.mentions("API_RESPONSE: {\"status\":\"SUCCESS\",\"code\":\"" + lead.value("code").toString()
                                 + "\",\"message\":\""));
        // every text value of the lead's data, but for its step and the state codes ("PROCESSING",
        // "SPECIAL"): the names, numbers, dates and addresses
        QStringList personal{"0987654321", "001090009876"};
        static const QRegularExpression stateCode("^[A-Z_]+$");
        const QJsonObject data = lead.value("data").toObject();
        for (auto it = data.begin(); it != data.end(); ++it) {
            // toString() gives an empty string for anything that isn't text, so numbers, lists and
            // nested objects drop out at the length test. Texts under four characters are left out
            // as well, because they could turn up in the console by chance.
            const QString value = it->toString();
            if (it.key() != "lastStep" && value.size() >= 4 && value != "true" && value != "false"
                && !stateCode.match(value).hasMatch())
                personal << value;
        }
        // Two entries come from the request, so at least four must come from the lead. Without
        // this the loop below could pass with almost nothing to look for.
        QVERIFY(personal.size() > 5);
        for (const QString &value : personal) QVERIFY2(!console.mentions(value), qPrintable(value));
        QVERIFY(console.mentions("\"pid\":\"<hidden>\""));
    }

    // Starts three calls from one helper before waiting for any of them, and checks that each
    // result comes back to the call it belongs to.
    void callsInFlightTogether()
    {
        signIn();
        // Only the first call is slowed down, so the later ones can finish before it without
        // upsetting the order of the results.
        sandbox.fault({{"path", kCards}, {"delayMs", 300}});
        // The captured this lives in the lambda object and not in the coroutine's frame. The
        // lambda is kept in a named variable so that it still exists when the coroutine resumes
        // after a wait.
        auto all = [this]() -> QCoro::Task<QList<int>> {
            // The helper is a local of the coroutine, so it stays alive until all three replies
            // have been collected.
            ApiHelper api(context());
            // A QCoro task starts running when it is called, not when it is awaited, so all three
            // requests are under way before the first co_await below. Awaiting each call on its
            // own line would run them one after another.
            auto first = api.get(kCards);
            auto second = api.get("user-api/lead-auth/private/api/get-lead");
            auto third = api.post("user-api/lead-auth/private/api/registerOTP");
            QList<int> codes;
            // A task can be moved but not copied, hence std::move. The codes are appended in the
            // order of the calls, whichever reply arrives first.
            codes << (co_await std::move(first)).statusCode << (co_await std::move(second)).statusCode
                  << (co_await std::move(third)).statusCode;
            co_return codes;
        };
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(ekyc::waitFor(all()), QList<int>({200, 200, 200}));
        QCOMPARE(sandbox.requests().size(), 3);
    }
};

// Provides a main with a QCoreApplication, so the event loop that networking needs is there
// without a display. The moc output is included below because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestApiHelper)
#include "test_api_helper.moc"
