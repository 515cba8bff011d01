// The partner ID capture's state holders against the sandbox's partner service over TLS: the
// "close_capture" text handed to the host after each side, what every host answer leads to
// (route, camera, view, spinner), the client's own -1 / -2 replies and a refused token, and the
// partner tokens kept off the console.
#include <QtTest>

#include "apis/models/response/capture_id_model.h"
#include "capture/capture_back_id_notifier.h"
#include "capture/capture_front_id_notifier.h"
#include "capture/capture_host_data.h"
#include "capture_host.h"
#include "clock_driver.h"
#include "console_capture.h"
#include "flow_test_support.h"
#include "helpers/app_config.h"
#include "navigation/route_table.h"
#include "platform/temporary_files.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

// The sandbox is told to expect this pair and the module is configured to send it; the console
// tests then search the output for both texts.
const QString kToken = QStringLiteral("tk-7f3a9c1e-partner");
const QString kCsrf = QStringLiteral("csrf-51d0b2e8-partner");
// Used both to open a screen and as the expected name of the page on top.
const QString kFrontRoute = QStringLiteral("/capture_front_id");
const QString kBackRoute = QStringLiteral("/capture_back_id");

// One flat colour is enough: the tests look at the request, the reply and whether the stored file
// loads as a picture, not at what it shows.
QImage cardPicture()
{
    QImage picture(753, 480, QImage::Format_RGBA8888);
    picture.fill(QColor(210, 190, 160));
    return picture;
}

// Replaces the service's next answer to an upload. It holds for one request only, so a test with
// two uploads adds one before each. The status stays 200, so that what the client makes of the
// answer depends on the body or the delay.
QJsonObject replyFault(const QString &body, int delayMs = 0)
{
    return {{"method", "POST"}, {"path", "rest/v1/services/parse"}, {"status", 200}, {"body", body},
            {"contentType", "application/json"}, {"delayMs", delayMs}, {"times", 1}};
}

} // namespace

// Each data row runs between its own init() and cleanup(), so it gets a new module and a reset
// sandbox, and no row sees another's routes or replies. Only the sandbox process and the settings
// file are shared.
class TestCaptureIdNotifiers : public FlowTest {
    Q_OBJECT

    CaptureFrontIDNotifier &front() { return module->holder<CaptureFrontIDNotifier>(); }
    CaptureBackIDNotifier &back() { return module->holder<CaptureBackIDNotifier>(); }
    // The path as the module's own temporary folder gives it, which is also the path the host is
    // told.
    QString file(const QString &name) { return context().temporaryFiles().filePath(name); }

    // Builds the values anew each time, so two calls differ only in the address. The face ID type
    // set here comes back in the upload's query, as faceIdType=CCCD.
    void configurePartner(const QString &url)
    {
        AppConfigValues values;
        values.env = QStringLiteral("dev");
        values.zntUrl = url;
        values.zntTokenKey = kToken;
        values.zntXCsrfToken = kCsrf;
        values.faceIdType = QStringLiteral("CCCD");
        context().config().setConfig(values);
    }
    QString partnerUrl() { return sandbox->partnerBaseUrl(); }

    // One side's upload from its capture screen, then the host's deferred answer; returns how
    // often the camera was released.
    int upload(bool frontSide, QObject *screen)
    {
        int released = 0;
        // The notifier calls this to release the camera, so the count shows both whether it was
        // released and whether that happened twice.
        auto onSuccess = [&released] { ++released; };
        finish(frontSide ? front().uploadImageFront(screen, cardPicture(), onSuccess)
                         : back().uploadImageBack(screen, cardPicture(), onSuccess));
        // The host's answer is a queued call, so it needs a pass of the event loop; the second
        // pass runs what the first one queued in its turn.
        QCoreApplication::processEvents();   // the host's answer
        QCoreApplication::processEvents();
        return released;
    }
    // The screen on top, under any toast.
    QString topPage() { return topPageName(module->navigator); }
    // Counts only what went through the navigation helper. A page put straight on the navigator
    // does not appear here, which the back screen's tests rely on.
    int countOf(const QString &route) { return int(navigation().routingHistory().count(route)); }

private slots:
    // Runs once, before the first init(), so that the extra settings file is listed by the time
    // the first module is built.
    void initTestCase()
    {
        QVERIFY(startSandbox());
        // a reply that has not begun after 1.5 s is the client's own time-out reply here
        QFile shorter(settingsFolder.filePath("partner-timeout.json"));
        QVERIFY(shorter.open(QIODevice::WriteOnly));
        // The limit must lie between the delays used below: a reply held for 800 ms still has to
        // arrive, one held for 5000 ms must not.
        shorter.write(R"({"network": {"partnerUploadTimeoutMs": 1500}})");
        // Closing writes out the buffered text, so a module that reads the file finds all of it.
        shorter.close();
        extraSettings << shorter.fileName();
    }
    // The order matters: the reset clears what the last row set up, so the expected tokens are
    // given after it, and the partner's settings need the new module to go into.
    void init()
    {
        sandbox->reset();
        sandbox->setScenario({{"partnerTokenKey", kToken}, {"partnerCsrfToken", kCsrf}});
        newModule();
        configurePartner(partnerUrl());
    }
    // The module goes after every row, so none is left using the sandbox when that is ended.
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    // The reply goes in as the service wrote it (its own key order, Vietnamese as UTF-8); the
    // back's text repeats the front's file and reply.
    void hostDataIsExact()
    {
        // The host's answer is "false", so no view closes between the two uploads. The payloads
        // are compared as text and not as parsed JSON, so a changed key order or added blank fails
        // the test.
        CaptureHost host(context().channels(), "false");
        // The keys stand in another order than the module's own record writes them, so a reply
        // that was decoded and written again would not match.
        const QString frontReply = R"({"statusMessage":"Thành công","statusCode":0,"cifNo":"CIF0042"})";
        const QString backReply = R"({"cifNo":null,"statusCode":5,"errorType":"BUSINESS"})";
        QObject screen;
        sandbox->addFault(replyFault(frontReply));
        // The front has to go first, since the back's text is expected to repeat its file and its
        // reply.
        upload(true, &screen);
        sandbox->addFault(replyFault(backReply));
        upload(false, &screen);

        QCOMPARE(host.payloads.size(), 2);
        // One arg call with both values fills the places in a single pass, so a percent sign
        // inside a reply is not taken for a place marker.
        QCOMPARE(host.payloads.at(0),
                 QString(R"({"capture":{"front":"%1","back":""},"liveness":{"video":"","image":""},)"
                         R"("screen_id":"/capture_front_id","data":{"front":%2,"back":null,"liveness":null}})")
                     .arg(file("front.jpg"), frontReply));
        QCOMPARE(host.payloads.at(1),
                 QString(R"({"capture":{"front":"%1","back":"%2"},"liveness":{"video":"","image":""},)"
                         R"("screen_id":"/capture_back_id","data":{"front":%3,"back":%4,"liveness":null}})")
                     .arg(file("front.jpg"), file("back.jpg"), frontReply, backReply));
        QCOMPARE(front().captureFrontIDModel().cifNo, QString("CIF0042"));
        // A refused reply is decoded and kept like an accepted one.
        QCOMPARE(back().captureBackIDModel().statusCode, 5);
        // the files the host is told about hold the photos
        QVERIFY(!QImage(file("front.jpg")).isNull());
        QVERIFY(!QImage(file("back.jpg")).isNull());
    }

    // The face video's hand-over: no photos, the video and the face picture, the reply under
    // "liveness"; a reply that is not a JSON object cannot be handed over.
    void livenessHostDataIsExact()
    {
        // The text is built directly, without an upload. A reply the client made itself goes in
        // unchanged, just as one from the service would.
        const QByteArray reply = R"({"statusCode":-2,"statusMessage":"Something went wrong"})";
        QCOMPARE(QString::fromUtf8(capturehostdata::afterLiveness("/tmp/x/liveness.mp4", "/tmp/x/liveness_baked.jpg", reply)),
                 QString(R"({"capture":{"front":"","back":""},"liveness":{"video":"/tmp/x/liveness.mp4",)"
                         R"("image":"/tmp/x/liveness_baked.jpg"},"screen_id":"/capture_liveness",)"
                         R"("data":{"front":null,"back":null,"liveness":%1}})")
                     .arg(QString::fromUtf8(reply)));
        // The first is valid JSON but an array, the second is no JSON at all. Either would spoil
        // the text if pasted in, so both throw.
        QVERIFY_THROWS_EXCEPTION(DecodeError, capturehostdata::afterLiveness("v", "i", "[]"));
        QVERIFY_THROWS_EXCEPTION(DecodeError, capturehostdata::afterLiveness("v", "i", "<html>"));
    }

    // Each side's upload on the wire: the partner's headers with the host's tokens, part "image".
    void uploadsCarryThePartnerRequest()
    {
        CaptureHost host(context().channels(), "false");
        QObject screen;
        upload(true, &screen);
        upload(false, &screen);
        const QJsonArray sent = sandbox->requestsTo("rest/v1/services/parse");
        QCOMPARE(sent.size(), 2);
        // Both lists are in upload order, front then back, to match the sandbox's record by index.
        // The name on the wire ends in .jpeg, while the stored file ends in .jpg.
        const QStringList types{"LegalIdFront", "LegalIdBack"}, names{"front.jpeg", "back.jpeg"};
        for (int i = 0; i < 2; ++i) {
            const QJsonObject request = sent.at(i).toObject();
            QCOMPARE(request.value("target").toString(),
                     "/rest/v1/services/parse?parseType=" + types.at(i) + "&faceIdType=CCCD");
            const QJsonArray parts = request.value("parts").toArray();
            QCOMPARE(parts.size(), 1);
            QCOMPARE(parts.first().toObject().value("name").toString(), QString("image"));
            QCOMPARE(parts.first().toObject().value("filename").toString(), names.at(i));
            // Status 200 shows that the sandbox accepted the tokens sent along; a wrong one gets
            // 401.
            QCOMPARE(request.value("reply").toObject().value("status").toInt(), 200);
        }
    }

    // How to read the rows: "true" always leads to "/", closes the view and releases the camera,
    // even after a refusal. With any other outcome the service's reply decides: accepted goes on
    // to the back screen and releases the camera, refused stays on the front screen and keeps it.
    void frontHostAnswers_data()
    {
        // Empty means the sandbox's normal, accepted reply; any other text is the status code it
        // is made to send.
        QTest::addColumn<QString>("forcedCode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("routeAfter");
        QTest::addColumn<int>("viewClosed");
        QTest::addColumn<int>("released");
        QTest::newRow("accepted, host true") << "" << "true" << "/" << 1 << 1;
        QTest::newRow("accepted, host false") << "" << "false" << kBackRoute << 0 << 1;
        QTest::newRow("accepted, host other") << "" << "later" << kBackRoute << 0 << 1;
        QTest::newRow("accepted, call fails") << "" << "fail" << kBackRoute << 0 << 1;
        QTest::newRow("accepted, no answer") << "" << "never" << kBackRoute << 0 << 1;
        QTest::newRow("refused, host true") << "5" << "true" << "/" << 1 << 1;
        QTest::newRow("refused, host false") << "5" << "false" << kFrontRoute << 0 << 0;
        QTest::newRow("refused, host other") << "5" << "later" << kFrontRoute << 0 << 0;
        QTest::newRow("refused, call fails") << "5" << "fail" << kFrontRoute << 0 << 0;
        QTest::newRow("refused, no answer") << "5" << "never" << kFrontRoute << 0 << 0;
    }
    void frontHostAnswers()
    {
        QFETCH(QString, forcedCode);
        QFETCH(QString, answer);
        QFETCH(QString, routeAfter);
        QFETCH(int, viewClosed);
        QFETCH(int, released);
        if (!forcedCode.isEmpty()) sandbox->setScenario({{"codes", QJsonObject{{"partnerFront", forcedCode}}}});
        CaptureHost host(context().channels(), answer);
        // Puts the front screen on top first, so that the rows expecting no move have something to
        // compare with.
        navigation().pushReplacementNamed(kFrontRoute);
        QObject screen;
        QCOMPARE(upload(true, &screen), released);

        QCOMPARE(host.payloads.size(), 1);
        QCOMPARE(topPage(), routeAfter);
        QCOMPARE(module->viewCloser.closed, viewClosed);
        // no spinner and no picture over the window, whatever the host said; no message either
        QVERIFY(!front().isLoading());
        QVERIFY(!front().isCapturedFrontImage());
        QVERIFY(!front().isCaptureFrontCameraError());
        // An empty text converts to 0, so the accepted rows expect status 0 and the refused ones
        // 5.
        QCOMPARE(front().captureFrontIDModel().statusCode, forcedCode.toInt());
        // the back screen is a plain replacement, not in the routing history
        QCOMPARE(countOf(kBackRoute), 0);
    }

    // Unlike on the front side, an accepted reply leaves for "/" and releases the camera whatever
    // the host says. The host matters only after a refusal, where "true" leaves and all else
    // stays. No row closes the view, so that is checked in the test and has no column.
    void backHostAnswers_data()
    {
        QTest::addColumn<QString>("forcedCode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("routeAfter");
        QTest::addColumn<int>("released");
        QTest::newRow("accepted, host true") << "" << "true" << "/" << 1;
        QTest::newRow("accepted, host false") << "" << "false" << "/" << 1;
        QTest::newRow("accepted, call fails") << "" << "fail" << "/" << 1;
        QTest::newRow("accepted, no answer") << "" << "never" << "/" << 1;
        QTest::newRow("refused, host true") << "9" << "true" << "/" << 1;
        QTest::newRow("refused, host false") << "9" << "false" << kBackRoute << 0;
        QTest::newRow("refused, host other") << "9" << "later" << kBackRoute << 0;
        QTest::newRow("refused, call fails") << "9" << "fail" << kBackRoute << 0;
        QTest::newRow("refused, no answer") << "9" << "never" << kBackRoute << 0;
    }
    void backHostAnswers()
    {
        QFETCH(QString, forcedCode);
        QFETCH(QString, answer);
        QFETCH(QString, routeAfter);
        QFETCH(int, released);
        if (!forcedCode.isEmpty()) sandbox->setScenario({{"codes", QJsonObject{{"partnerBack", forcedCode}}}});
        CaptureHost host(context().channels(), answer);
        // Goes to the navigator directly and so leaves no entry in the history; the count of "/"
        // below then comes from the upload alone.
        context().navigator().pushReplacement(context().routes().resolve(kBackRoute));
        QObject screen;
        QCOMPARE(upload(false, &screen), released);

        QCOMPARE(host.payloads.size(), 1);
        QCOMPARE(topPage(), routeAfter);
        QCOMPARE(countOf("/"), routeAfter == "/" ? 1 : 0);   // an accepted reply and "true" leave once
        QCOMPARE(module->viewCloser.closed, 0);
        QVERIFY(!back().isLoading());
        QVERIFY(!back().isCapturedBackImage());
        QVERIFY(!back().isCaptureBackCameraError());
    }

    // The customer leaves the screen while the upload is out: the service still has the photo, so
    // the host gets its "close_capture"; whatever it answers, nothing moves or closes.
    void aReplyAfterTheCustomerLeftReachesTheHost_data()
    {
        QTest::addColumn<bool>("frontSide");
        QTest::addColumn<QString>("answer");
        QTest::newRow("front, host true") << true << "true";
        QTest::newRow("front, host false") << true << "false";
        QTest::newRow("back, host true") << false << "true";
        QTest::newRow("back, no answer") << false << "never";
    }
    // Expects no camera release, an unchanged page and an open view, yet exactly one message to
    // the host, which still names the screen the photo was taken on.
    void aReplyAfterTheCustomerLeftReachesTheHost()
    {
        QFETCH(bool, frontSide);
        QFETCH(QString, answer);
        // The reply comes 800 ms after the request and the screen is deleted after 200 ms, so the
        // screen is gone well before there is anything to handle.
        sandbox->addFault(replyFault(R"({"statusCode":0})", 800));
        CaptureHost host(context().channels(), answer);
        const QString route = frontSide ? kFrontRoute : kBackRoute;
        context().navigator().pushReplacement(context().routes().resolve(route));
        // On the heap, since the timer deletes it while upload() is still waiting.
        auto *screen = new QObject;
        QTimer::singleShot(200, screen, [screen] { delete screen; });
        QCOMPARE(upload(frontSide, screen), 0);

        QCOMPARE(host.payloads.size(), 1);
        const QJsonObject sent = QJsonDocument::fromJson(host.payloads.first().toUtf8()).object();
        QCOMPARE(sent.value("screen_id").toString(), route);
        QCOMPARE(topPage(), route);
        QCOMPARE(module->viewCloser.closed, 0);
    }

    // Failures the client makes into replies (a page instead of JSON among them), and a refused
    // token, reach the host like any reply and leave the front screen open for another picture.
    void failedUploadsReachTheHost_data()
    {
        // The first column picks the set-up in the test. The codes tell the sources apart: -1 is
        // the client's time-out, -2 its other failures, and 401 comes from the service.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("statusCode");
        QTest::newRow("time-out") << "time-out" << -1;
        QTest::newRow("no service") << "unreachable" << -2;
        QTest::newRow("picture not stored") << "unwritable" << -2;
        QTest::newRow("a page, not JSON") << "page" << -2;
        QTest::newRow("wrong token key") << "token" << 401;
        QTest::newRow("wrong csrf token") << "csrf" << 401;
    }
    void failedUploadsReachTheHost()
    {
        QFETCH(QString, failure);
        QFETCH(int, statusCode);
        // Held for 5000 ms against a limit of 1500 ms, so the success in the body never counts.
        if (failure == "time-out") sandbox->addFault(replyFault(R"({"statusCode":0})", 5000));
        // A local port where no service is expected, so the connection itself fails.
        if (failure == "unreachable") configurePartner("https://127.0.0.1:9/");
        // The status is still 200, so only the body can make this a failure.
        if (failure == "page") sandbox->addFault(replyFault("<html>busy</html>"));
        // Changes what the sandbox expects and leaves the module as it is, so the module's usual
        // token becomes the wrong one.
        if (failure == "token") sandbox->setScenario({{"partnerTokenKey", "another-key"}});
        if (failure == "csrf") sandbox->setScenario({{"partnerCsrfToken", "another-csrf"}});
        // a folder where the picture goes: it cannot be written, and nothing may be sent instead
        if (failure == "unwritable") QVERIFY(QDir().mkpath(file("front.jpg")));
        // Taken before the upload, so that the unwritable row can show that no request was added.
        const int requestsBefore = sandbox->requests().size();
        CaptureHost host(context().channels(), "false");
        navigation().pushReplacementNamed(kFrontRoute);
        QObject screen;
        QCOMPARE(upload(true, &screen), 0);

        QCOMPARE(host.payloads.size(), 1);
        const QJsonObject sent = QJsonDocument::fromJson(host.payloads.first().toUtf8()).object();
        // The failure sits where a service reply would, under data and front, so the host reads
        // both in the same way.
        QCOMPARE(sent.value("data").toObject().value("front").toObject().value("statusCode").toInt(), statusCode);
        QCOMPARE(topPage(), kFrontRoute);
        QVERIFY(!front().isLoading());
        // Compares two truth values, so the message must appear in the time-out row and must be
        // absent in all others.
        QCOMPARE(toastMessages(module->navigator).contains("Timed out"), failure == "time-out");
        if (failure == "unwritable") {
            QCOMPARE(sandbox->requests().size(), requestsBefore);
            // Clears the path again. Only an empty folder can be removed this way, so it also
            // shows that nothing was put inside.
            QVERIFY(QDir().rmdir(file("front.jpg")));
        }
    }

    // The whole capture with the tokens on the wire and never on the console.
    void partnerTokensNeverPrinted()
    {
        // Opened before the settings are given again: init() has already set them once, but
        // nothing was capturing then.
        ConsoleCapture console;
        CaptureHost host(context().channels(), "false");
        configurePartner(partnerUrl());   // the configuration's own console block too
        QObject screen;
        upload(true, &screen);
        upload(false, &screen);
        QCOMPARE(host.payloads.size(), 2);
        const QJsonArray sent = sandbox->requestsTo("rest/v1/services/parse");
        QCOMPARE(sent.size(), 2);
        for (const auto &request : sent)
            QCOMPARE(request.toObject().value("reply").toObject().value("status").toInt(), 200);   // tokens accepted
        // With nothing captured, the two checks below would pass without proving anything.
        QVERIFY(console.lines.size() > 0);
        QVERIFY(!console.mentions(kToken));
        QVERIFY(!console.mentions(kCsrf));
    }

    // "init_channel" feeds the partner client; its tokens stay off the console; a bad answer
    // changes nothing.
    void partnerSettingsFromTheHost_data()
    {
        // An answer counts as a whole or not at all. In the row with a number for a token the
        // address is fine, yet it must not be stored either. In the line-break row the JSON
        // escapes decode to a real line break, which a header value cannot hold.
        QTest::addColumn<QString>("answer");   // "fail": the call fails
        QTest::addColumn<bool>("stored");
        QTest::newRow("all three") << QString("{\"znt_url\":\"https://partner.example/\",\"znt_token_key\":\"%1\",\"znt_xcsrf_token\":\"%2\"}").arg(kToken, kCsrf) << true;
        QTest::newRow("not JSON") << "znt_url=https://partner.example/" << false;
        QTest::newRow("token as number") << "{\"znt_url\":\"https://partner.example/\",\"znt_token_key\":5}" << false;
        QTest::newRow("token with a line break") << "{\"znt_url\":\"https://partner.example/\",\"znt_token_key\":\"a\\r\\nX-Evil: 1\"}" << false;
        QTest::newRow("call fails") << "fail" << false;
    }
    void partnerSettingsFromTheHost()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stored);
        // Takes the place of CaptureHost here, since the answer is to a different channel and
        // method.
        context().channels().setHostHandler([answer](std::shared_ptr<HostCall> call) {
            if (call->channel() == QLatin1String("init_channel") && call->method() == QLatin1String("set_config")) {
                if (answer == QLatin1String("fail")) call->fail(QStringLiteral("PLATFORM"), QStringLiteral("no host"));
                else call->reply(answer);
                return;
            }
            // Any other call gets an empty reply, so that nothing is left waiting for the host.
            call->reply();
        });
        ConsoleCapture console;
        finish(front().getConfig());
        context().channels().setHostHandler({});
        QVERIFY(console.containsLine("EKYC SET-CONFIG start version 1.0.4"));
        // A rejected answer leaves the address that init() configured, which is how the two
        // outcomes are told apart.
        QCOMPARE(context().config().zntUrl().value_or(QString()),
                 stored ? QString("https://partner.example/") : partnerUrl());
        QCOMPARE(context().config().zntTokenKey().value_or(QString()), kToken);   // stored, or the earlier one kept
        QVERIFY(!console.mentions(kToken));
        QVERIFY(!console.mentions(kCsrf));
        // The settings are printed with a placeholder for the tokens, so their absence above is
        // not just a missing printout.
        if (stored) QVERIFY(console.mentions("<hidden>"));
    }

    void replyRecordReadsAndWrites_data()
    {
        // For a body that does not decode, the last two columns are only fillers, as the test
        // returns before reading them.
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<int>("statusCode");
        QTest::addColumn<QString>("written");
        // What is written always has all six fields in this order: a field that is missing or null
        // becomes an empty text, or 0 for the status.
        const QString empty = R"({"errorType":"","errorDetail":"","statusCode":0,"statusMessage":"","statusMessageKey":"","cifNo":""})";
        // The status defaults to 0 and 0 means success, so a reply without any status counts as
        // accepted.
        QTest::newRow("empty object: success") << "{}" << true << 0 << empty;
        QTest::newRow("nulls read as empty") << R"({"statusCode":null,"cifNo":null})" << true << 0 << empty;
        QTest::newRow("full, any order")
            << R"({"cifNo":"C1","statusMessageKey":"K","statusMessage":"M","statusCode":7,"errorDetail":"D","errorType":"T"})"
            << true << 7
            << R"({"errorType":"T","errorDetail":"D","statusCode":7,"statusMessage":"M","statusMessageKey":"K","cifNo":"C1"})";
        QTest::newRow("client time-out") << R"({"statusCode":-1,"statusMessage":"Timed out"})" << true << -1
            << R"({"errorType":"","errorDetail":"","statusCode":-1,"statusMessage":"Timed out","statusMessageKey":"","cifNo":""})";
        // Types are not converted: a status in quotes is refused, though its text is a number, and
        // so is one with a fraction.
        QTest::newRow("status as text") << R"({"statusCode":"0"})" << false << 0 << "";
        QTest::newRow("status as real") << R"({"statusCode":1.5})" << false << 0 << "";
        QTest::newRow("message as number") << R"({"statusMessage":5})" << false << 0 << "";
        QTest::newRow("not an object") << "[1]" << false << 0 << "";
    }
    void replyRecordReadsAndWrites()
    {
        QFETCH(QString, body);
        QFETCH(bool, decodes);
        QFETCH(int, statusCode);
        QFETCH(QString, written);
        if (!decodes) {
            QVERIFY_THROWS_EXCEPTION(DecodeError, CaptureIDModel::fromBody(body.toUtf8()));
            return;
        }
        const CaptureIDModel model = CaptureIDModel::fromBody(body.toUtf8());
        QCOMPARE(model.statusCode, statusCode);
        // Only 0 is success, so the rows with 7 and -1 must both report failure.
        QCOMPARE(model.isSuccess(), statusCode == 0);
        QCOMPARE(QString::fromUtf8(wire::dump(model.toJson())), written);
    }
};

// No window is opened and QImage works without a GUI application, so the core application is
// enough.
QTEST_GUILESS_MAIN(TestCaptureIdNotifiers)
#include "test_capture_id_notifiers.moc"
