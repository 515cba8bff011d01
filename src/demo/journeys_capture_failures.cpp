// The partner capture when an upload fails: the service's refusals, a refused token or CSRF token,
// the client's own time-out (-1) and failure (-2) replies. Each failure is handed to the host
// exactly as "close_capture" text, and the customer is left with a working camera, no spinner and
// the capture control, ready for another attempt. The face video also once accepted, the host
// wanting another ("false"), and accepted again.
#include "capture_journey_support.h"
#include "demo_host.h"
#include "form_support.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include "context/module_context.h"
#include "helpers/build_settings.h"
#include "platform/camera/simulated_camera_service.h"
#include "platform/platform_info.h"
#include "platform/temporary_files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>
#include <stdexcept>
#include <vector>

namespace {

// The client's own replies, as the host gets them (re-encoded compactly, keys in order).
const QString kTimedOut = QStringLiteral(R"({"statusCode":-1,"statusMessage":"Timed out"})");
const QString kSomethingWrong = QStringLiteral(R"({"statusCode":-2,"statusMessage":"Something went wrong"})");
const QString kPartnerParse = QStringLiteral("rest/v1/services/parse");
const QString kPartnerLiveness = QStringLiteral("rest/v1/services/liveness");

// How an upload fails.
enum class Failure {
    refusedWith,     // the service answers with a forced "statusCode"
    serverError,     // HTTP 500 with the service's own reply
    wrongTokenKey,   // the host hands over a token key the service does not take
    wrongCsrf,
    timeOut,         // the reply begins after the client's (shortened) time-out
    unreachable,     // the service refuses connections
    pictureNotStored,     // the ID photo cannot be written
    recordingUnreadable,  // the video's file is gone before it is sent
};

struct FailureCase {
    QString name;
    Failure failure;
    QString code = {};   // for refusedWith
};

QString jsonText(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString idHandOver(const QString &screen, const QString &frontPath, const QString &backPath, const QString &frontReply,
                   const QString &backReply)
{
    return QStringLiteral(R"({"capture":{"front":%1,"back":%2},"liveness":{"video":"","image":""},"screen_id":"%3",)"
                          R"("data":{"front":%4,"back":%5,"liveness":null}})")
        .arg(jsonText(frontPath), jsonText(backPath), screen, frontReply, backReply);
}

QString livenessHandOver(const QString &video, const QString &image, const QString &reply)
{
    return QStringLiteral(R"({"capture":{"front":"","back":""},"liveness":{"video":%1,"image":%2},)"
                          R"("screen_id":"/capture_liveness","data":{"front":null,"back":null,"liveness":%3}})")
        .arg(jsonText(video), jsonText(image), reply);
}

// The "close_capture" text, character for character.
void expectHandOver(const QString &handed, const QString &expected, const QString &what)
{
    if (handed != expected) journeyLine(QStringLiteral("EXPECTED %1\nHANDED   %2").arg(expected, handed));
    expect(handed == expected, what + QStringLiteral(": the host got exactly the expected close_capture text"));
}

// The body of the partner service's last reply, as sent.
QCoro::Task<QString> lastPartnerReply(SandboxAdmin &admin)
{
    const QJsonValue requests = co_await admin.call("GET", QStringLiteral("requests"));
    QString body;
    for (const QJsonValue &entry : requests.toArray()) {
        const QJsonObject request = entry.toObject();
        if (request.value(QStringLiteral("path")).toString().contains(QStringLiteral("rest/v1/services/")))
            body = request.value(QStringLiteral("reply")).toObject().value(QStringLiteral("body")).toString();
    }
    co_return body;
}

QCoro::Task<int> partnerRequestCount(SandboxAdmin &admin)
{
    const QJsonValue requests = co_await admin.call("GET", QStringLiteral("requests"));
    int count = 0;
    for (const QJsonValue &entry : requests.toArray())
        if (entry.toObject().value(QStringLiteral("path")).toString().contains(QStringLiteral("rest/v1/services/")))
            ++count;
    co_return count;
}

// The upload time-out shortened for this run, as an app's settings file would: no journey waits
// the real four minutes.
void shortenPartnerTimeOut(JourneyContext &context)
{
    QTemporaryFile settings;
    if (!settings.open()) throw std::runtime_error("no settings file for the time-out");
    settings.write(R"({"network": {"partnerUploadTimeoutMs": 1500}})");
    settings.close();
    QString error;
    if (!context.module.settings().loadOverride(settings.fileName(), &error))
        throw std::runtime_error("the time-out setting was refused: " + error.toStdString());
}

// Sets the failure up on the sandbox (or the module's storage, or the camera) before the upload.
QCoro::Task<void> arrange(JourneyContext context, SandboxAdmin *admin, FailureCase failure, QString uploadPath,
                          QString operation, QString pictureName)
{
    QJsonObject scenario, fault, codes;
    switch (failure.failure) {
    case Failure::refusedWith:
        codes.insert(operation, failure.code);
        scenario.insert(QStringLiteral("codes"), codes);
        co_await admin->call("POST", QStringLiteral("scenario"), scenario);
        break;
    case Failure::serverError:
        fault.insert(QStringLiteral("method"), QStringLiteral("POST"));
        fault.insert(QStringLiteral("path"), uploadPath);
        fault.insert(QStringLiteral("status"), 500);
        fault.insert(QStringLiteral("patch"), QJsonObject{{QStringLiteral("statusCode"), 500},
                                                          {QStringLiteral("statusMessage"), QStringLiteral("Internal error")}});
        co_await admin->call("POST", QStringLiteral("faults"), fault);
        break;
    case Failure::wrongTokenKey:
        scenario.insert(QStringLiteral("partnerTokenKey"), QStringLiteral("a-key-the-host-never-got"));
        co_await admin->call("POST", QStringLiteral("scenario"), scenario);
        break;
    case Failure::wrongCsrf:
        scenario.insert(QStringLiteral("partnerCsrfToken"), QStringLiteral("a-token-the-host-never-got"));
        co_await admin->call("POST", QStringLiteral("scenario"), scenario);
        break;
    case Failure::timeOut:
        fault.insert(QStringLiteral("method"), QStringLiteral("POST"));
        fault.insert(QStringLiteral("path"), uploadPath);
        fault.insert(QStringLiteral("delayMs"), 20000);
        co_await admin->call("POST", QStringLiteral("faults"), fault);
        break;
    case Failure::unreachable:
        fault.insert(QStringLiteral("ms"), 60000);
        co_await admin->call("POST", QStringLiteral("refuse"), fault);
        break;
    case Failure::pictureNotStored: {
        // a folder in the place of the picture (and of an earlier attempt's): it cannot be written
        const QString place = context.module.temporaryFiles().filePath(pictureName);
        QFile::remove(place);
        if (!QDir().mkpath(place)) throw std::runtime_error("cannot set the picture's place aside");
        break;
    }
    case Failure::recordingUnreadable: {
        ekyc::CameraFaults faults;
        faults.recordingUnreadable = true;
        simulatedCamera(context).setFaults(faults);
        break;
    }
    }
}

// The service as it was before arrange(): its scenario (the run's tokens, no codes), no faults,
// its listener open; the module's storage and camera as they were.
QCoro::Task<void> putBack(JourneyContext context, SandboxAdmin *admin, QJsonObject runScenario, QString pictureName)
{
    co_await admin->call("POST", QStringLiteral("reset"));   // faults gone, held replies let go, listener open
    co_await admin->call("POST", QStringLiteral("scenario"), runScenario);
    QDir().rmdir(context.module.temporaryFiles().filePath(pictureName));
    simulatedCamera(context).setFaults({});
}

// What the host should get for a failure: the client's own reply, or the service's as it was sent.
QCoro::Task<QString> expectedReply(SandboxAdmin &admin, Failure failure)
{
    if (failure == Failure::timeOut) co_return kTimedOut;
    if (failure == Failure::unreachable || failure == Failure::pictureNotStored || failure == Failure::recordingUnreadable)
        co_return kSomethingWrong;
    co_return co_await lastPartnerReply(admin);
}

// After a failed ID upload: the screen kept, the camera running behind the capture control, no
// spinner, no message (the host was told), the time-out's toast alone.
QCoro::Task<void> expectIdScreenKept(JourneyContext context, QString screen, FailureCase failure, QString shotName)
{
    ScriptedCustomer &customer = context.customer;
    co_await waitForGone(customer, QStringLiteral("captureProgress"));
    if (failure.failure == Failure::timeOut) co_await expectToast(customer, QStringLiteral("Timed out"), shotName);
    co_await settle(customer);
    if (failure.failure != Failure::timeOut) shot(customer, shotName);
    expect(customer.findVisible(screen) != nullptr, failure.name + QStringLiteral(": the screen stays"));
    expect(customer.findVisible(QStringLiteral("captureButton")) != nullptr,
           failure.name + QStringLiteral(": the capture control is back"));
    expect(customer.findVisible(QStringLiteral("capturedPicture")) == nullptr,
           failure.name + QStringLiteral(": the window shows the camera again"));
    expect(customer.findVisible(QStringLiteral("messageBox")) == nullptr, failure.name + QStringLiteral(": no message"));
    expect(customer.findVisible(QStringLiteral("toastSheet")) == nullptr, failure.name + QStringLiteral(": no toast left"));
    expect(simulatedCamera(context).openControllers() == 1, failure.name + QStringLiteral(": the camera runs"));
}

// One ID side failing, then the service put back. `captured` counts the hand-overs so far.
QCoro::Task<void> failIdSide(JourneyContext context, SandboxAdmin *admin, QJsonObject runScenario, FailureCase failure,
                             bool front, int *captured, QString acceptedFront)
{
    const QString route = front ? QStringLiteral("/capture_front_id") : QStringLiteral("/capture_back_id");
    const QString screen = front ? QStringLiteral("captureFrontIdScreen") : QStringLiteral("captureBackIdScreen");
    const QString side = front ? QStringLiteral("front") : QStringLiteral("back");
    const QString picture = side + QStringLiteral(".jpg");
    const int requestsBefore = co_await partnerRequestCount(*admin);
    co_await arrange(context, admin, failure, kPartnerParse, front ? QStringLiteral("partnerFront") : QStringLiteral("partnerBack"),
                     picture);
    co_await tapCapture(context.customer, route, screen, QStringLiteral("partner_") + side);
    co_await waitForCaptures(context.customer, context.host, ++*captured);
    const QString reply = co_await expectedReply(*admin, failure.failure);
    const QString frontPath = context.module.temporaryFiles().filePath(QStringLiteral("front.jpg"));
    const QString expected = front ? idHandOver(route, frontPath, QString(), reply, QStringLiteral("null"))
                                   : idHandOver(route, frontPath, context.module.temporaryFiles().filePath(picture),
                                                acceptedFront, reply);
    expectHandOver(context.host.captures.at(*captured - 1), expected, failure.name);
    if (failure.failure == Failure::pictureNotStored)
        expect(co_await partnerRequestCount(*admin) == requestsBefore,
               failure.name + QStringLiteral(": nothing was sent in the picture's place"));
    co_await expectIdScreenKept(context, screen, failure, QStringLiteral("partner_%1_%2").arg(side, failure.name));
    co_await putBack(context, admin, runScenario, picture);
    journeyLine(QStringLiteral("CASE %1 %2: handed over, the screen kept").arg(side, failure.name));
}

const std::vector<FailureCase> kIdFailures = {
    {QStringLiteral("parse_failed"), Failure::refusedWith, QStringLiteral("5")},
    {QStringLiteral("id_expired"), Failure::refusedWith, QStringLiteral("6")},
    {QStringLiteral("server_error"), Failure::serverError},
    {QStringLiteral("token_refused"), Failure::wrongTokenKey},
    {QStringLiteral("csrf_refused"), Failure::wrongCsrf},
    {QStringLiteral("timed_out"), Failure::timeOut},
    {QStringLiteral("unreachable"), Failure::unreachable},
    {QStringLiteral("picture_not_stored"), Failure::pictureNotStored},
};

// Every failure of the front, then the front accepted; the back refused and then timed out, the
// host ending the capture on that failed back ("true"): the module leaves for "/" and lets the
// camera go.
QCoro::Task<int> partnerIdFailures(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    shortenPartnerTimeOut(context);
    context.host.setCloseCaptureAnswer(QStringLiteral("false"));
    const QJsonObject runScenario = co_await openPartnerRoute(context, &admin, QStringLiteral("/capture_front_id"), QStringLiteral("vi"));
    int captured = 0;
    for (const FailureCase &failure : kIdFailures)
        co_await failIdSide(context, &admin, runScenario, failure, true, &captured, QString());

    co_await tapCapture(customer, QStringLiteral("/capture_front_id"), QStringLiteral("captureFrontIdScreen"),
                        QStringLiteral("partner_front"));
    co_await waitForCaptures(customer, context.host, ++captured);
    const QString acceptedFront = co_await lastPartnerReply(admin);
    co_await arrive(customer, QStringLiteral("/capture_back_id"), QStringLiteral("captureBackIdScreen"),
                    QStringLiteral("partner_back"));

    const FailureCase backExpired{QStringLiteral("id_expired"), Failure::refusedWith, QStringLiteral("6")};
    co_await failIdSide(context, &admin, runScenario, backExpired, false, &captured, acceptedFront);
    context.host.setCloseCaptureAnswer(QStringLiteral("true"));
    const FailureCase timeOut{QStringLiteral("timed_out"), Failure::timeOut};
    co_await arrange(context, &admin, timeOut, kPartnerParse, QStringLiteral("partnerBack"), QStringLiteral("back.jpg"));
    co_await tapCapture(customer, QStringLiteral("/capture_back_id"), QStringLiteral("captureBackIdScreen"),
                        QStringLiteral("partner_back"));
    co_await waitForCaptures(customer, context.host, ++captured);
    co_await customer.waitForRoute(QStringLiteral("/"));
    const QString expected = idHandOver(QStringLiteral("/capture_back_id"),
                                        context.module.temporaryFiles().filePath(QStringLiteral("front.jpg")),
                                        context.module.temporaryFiles().filePath(QStringLiteral("back.jpg")), acceptedFront,
                                        kTimedOut);
    expectHandOver(context.host.captures.last(), expected, QStringLiteral("back timed_out"));
    co_await putBack(context, &admin, runScenario, QStringLiteral("back.jpg"));
    co_await settle(customer);
    expect(customer.findVisible(QStringLiteral("captureProgress")) == nullptr, "no spinner after the host's \"true\"");
    expect(simulatedCamera(context).openControllers() == 0, "the camera is released once the host ends the capture");
    journeyLine(QStringLiteral("RESULT every failed side handed over; the host ended on a failed back"));
    co_return 0;
}

// ---- the face video

const QString kRecordText = QStringLiteral("Vui lòng ấn nút quay");

// The hand-over `index` against the video it names (in the camera's folder, gone once the host has
// answered), the face picture beside it and `reply`.
void expectLivenessHandOver(JourneyContext &context, int index, const QString &reply, const QString &what)
{
    const QString handed = context.host.captures.at(index);
    const QString video = QJsonDocument::fromJson(handed.toUtf8()).object().value("liveness").toObject().value("video").toString();
    expect(video.startsWith(simulatedCamera(context).captureFolder() + QLatin1Char('/')) && video.endsWith(".mp4"),
           what + QStringLiteral(": the hand-over names the recording"));
    const bool android = context.module.platform().current() == ekyc::Platform::android;
    const QString image =
        context.module.temporaryFiles().filePath(android ? QStringLiteral("liveness_baked.jpg") : QStringLiteral("liveness.jpg"));
    expectHandOver(handed, livenessHandOver(video, image, reply), what);
}

// After the host's "false": a new attempt with the camera open, no spinner, and the record control
// offered again once the face is seen.
QCoro::Task<void> expectNewAttempt(JourneyContext context, QString what)
{
    ScriptedCustomer &customer = context.customer;
    co_await waitForGone(customer, QStringLiteral("recordProgress"));
    for (int waited = 0; simulatedCamera(context).openControllers() != 1; waited += 20) {
        if (waited > 10000) throw std::runtime_error(what.toStdString() + ": the camera did not open again");
        co_await customer.pause(20);
    }
    co_await customer.waitForItem(QStringLiteral("cameraPreview"));
    co_await waitForRecordControl(customer, kRecordText);
    expect(customer.findVisible(QStringLiteral("recordProgress")) == nullptr, what + QStringLiteral(": no spinner"));
    expect(simulatedCamera(context).openControllers() == 1, what + QStringLiteral(": one camera runs"));
}

const std::vector<FailureCase> kVideoFailures = {
    {QStringLiteral("face_not_found"), Failure::refusedWith, QStringLiteral("7")},
    {QStringLiteral("face_mismatch"), Failure::refusedWith, QStringLiteral("8")},
    {QStringLiteral("token_refused"), Failure::wrongTokenKey},
    {QStringLiteral("csrf_refused"), Failure::wrongCsrf},
    {QStringLiteral("timed_out"), Failure::timeOut},
    {QStringLiteral("recording_unreadable"), Failure::recordingUnreadable},
};

// Every failure of the face video with the host asking for another attempt ("false"), then the
// video accepted and the host ending the capture ("true").
QCoro::Task<int> partnerLivenessFailures(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    shortenPartnerTimeOut(context);
    context.host.setCloseCaptureAnswer(QStringLiteral("false"));
    const QJsonObject runScenario =
        co_await openPartnerRoute(context, &admin, QStringLiteral("/capture_liveness"), QStringLiteral("vi"));
    co_await arrive(customer, QStringLiteral("/capture_liveness"), QStringLiteral("captureLivenessScreen"),
                    QStringLiteral("partner_liveness"));
    int captured = 0;
    for (const FailureCase &failure : kVideoFailures) {
        co_await arrange(context, &admin, failure, kPartnerLiveness, QStringLiteral("partnerLiveness"), QString());
        co_await recordFaceVideo(context, kRecordText, ++captured, QStringLiteral("partner_liveness_ready"));
        expectLivenessHandOver(context, captured - 1, co_await expectedReply(admin, failure.failure), failure.name);
        co_await expectNewAttempt(context, failure.name);
        shot(customer, QStringLiteral("partner_liveness_") + failure.name);
        expect(customer.findVisible(QStringLiteral("toastSheet")) == nullptr, failure.name + QStringLiteral(": no toast"));
        co_await putBack(context, &admin, runScenario, QString());
        journeyLine(QStringLiteral("CASE video %1: handed over, a new attempt offered").arg(failure.name));
    }
    context.host.setCloseCaptureAnswer(QStringLiteral("true"));
    co_await recordFaceVideo(context, kRecordText, ++captured, QStringLiteral("partner_liveness_ready"));
    expectLivenessHandOver(context, captured - 1, co_await lastPartnerReply(admin), QStringLiteral("accepted"));
    co_await customer.waitForRoute(QStringLiteral("/"));
    expect(simulatedCamera(context).openControllers() == 0, "the camera is released once the host ends the capture");
    journeyLine(QStringLiteral("RESULT every failed video handed over; the last one accepted and the capture ended"));
    co_return 0;
}

// The video accepted, but the host wants another ("false"): the customer records again, that one
// is accepted too and the host ends the capture.
QCoro::Task<int> partnerLivenessAgain(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    context.host.setCloseCaptureAnswer(QStringLiteral("false"));
    co_await openPartnerRoute(context, &admin, QStringLiteral("/capture_liveness"), QStringLiteral("vi"));
    co_await arrive(customer, QStringLiteral("/capture_liveness"), QStringLiteral("captureLivenessScreen"),
                    QStringLiteral("partner_liveness"));
    co_await recordFaceVideo(context, kRecordText, 1, QStringLiteral("partner_liveness_ready"));
    expectLivenessHandOver(context, 0, co_await lastPartnerReply(admin), QStringLiteral("first video"));
    co_await expectNewAttempt(context, QStringLiteral("the host's \"false\""));
    const QString firstVideo = captureAt(context.host, 0).value("liveness").toObject().value("video").toString();
    expect(QFile::exists(firstVideo), "the first recording stays where the host was told to read it");
    context.host.setCloseCaptureAnswer(QStringLiteral("true"));
    co_await recordFaceVideo(context, kRecordText, 2, QStringLiteral("partner_liveness_again"));
    expect(!QFile::exists(firstVideo), "the first recording is gone once the next one has started");
    expectLivenessHandOver(context, 1, co_await lastPartnerReply(admin), QStringLiteral("second video"));
    co_await customer.waitForRoute(QStringLiteral("/"));
    expect(simulatedCamera(context).openControllers() == 0, "the camera is released once the host ends the capture");
    journeyLine(QStringLiteral("RESULT recorded again at the host's request and accepted"));
    co_return 0;
}

const JourneyRegistration registered{
    {QStringLiteral("partner-id-failures"), partnerIdFailures},
    {QStringLiteral("partner-liveness-failures"), partnerLivenessFailures},
    {QStringLiteral("partner-liveness-again"), partnerLivenessAgain},
};

} // namespace
