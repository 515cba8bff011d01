// Step three's face video on the simulated camera: the happy path to step four, the guidance for
// each scene in which no video may start, and three refused videos.
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include "context/module_context.h"
#include "navigation/navigator_helper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <algorithm>
#include <stdexcept>

namespace {

const QString kInstruction = QStringLiteral("/step_three_liveeness_instruction");
const QString kRecording = QStringLiteral("/step_three_liveness");
const QString kLivenessPath = QStringLiteral("user-api/lead-auth/private/api/pid/liveness");
const QString kAccepted = QStringLiteral("Video sẽ tự động bắt đầu, vui lòng giữ nguyên khuôn mặt");
const QString kLookIntoFrame = QStringLiteral("Đưa mặt vào khung hình");

QString guidanceOf(ScriptedCustomer &customer) { return textOf(customer.findVisible(QStringLiteral("livenessMessage"))); }

// Waits until the guidance line reads `text`, noting every line shown on the way in `seen`.
QCoro::Task<void> waitForGuidance(ScriptedCustomer &customer, QString text, QStringList *seen = nullptr, int timeoutMs = 20000)
{
    for (int waited = 0;; waited += 20) {
        const QString now = guidanceOf(customer);
        if (seen && !now.isEmpty() && (seen->isEmpty() || seen->last() != now)) *seen << now;
        if (now == text) co_return;
        if (waited > timeoutMs)
            throw std::runtime_error(QStringLiteral("the guidance never read \"%1\" (it reads \"%2\")").arg(text, now).toStdString());
        co_await customer.pause(20);
    }
}

// The face-video uploads the sandbox received, in order.
QCoro::Task<QJsonArray> videoUploads(SandboxAdmin &admin)
{
    QJsonArray uploads;
    const QJsonValue requests = co_await admin.call("GET", QStringLiteral("requests"));
    for (const QJsonValue &entry : requests.toArray())
        if (entry.toObject().value(QStringLiteral("path")).toString().endsWith(kLivenessPath)) uploads << entry;
    co_return uploads;
}

// Step 4.1 has what it asked for on opening (the lead and both province catalogues), so that the
// journey does not end with its requests under way.
QCoro::Task<void> stepFourLoaded(ScriptedCustomer &customer, SandboxAdmin &admin)
{
    for (int waited = 0;; waited += 50) {
        const QStringList lines = co_await admin.requestLines();
        if (lines.filter(QStringLiteral("province/find-all")).size() >= 2 && lines.filter(QStringLiteral("get-lead")).size() >= 1) break;
        if (waited > 15000) throw std::runtime_error("step 4.1 did not ask for its lead and catalogues");
        co_await customer.pause(50);
    }
    co_await waitForLoaded(customer);
}

// A returning customer on step three: both sides of the ID card, then the face video.
QCoro::Task<void> resumeAtTheFaceVideo(JourneyContext context, SandboxAdmin &admin)
{
    co_await resumeAtStepThree(context, admin);
    co_await throughStepThree(context.customer);
}

// The instruction screen, then "Bắt đầu": the recording screen opens the front camera.
QCoro::Task<void> startFaceVideo(ScriptedCustomer &customer)
{
    co_await customer.waitForRoute(kInstruction);
    co_await customer.waitForItem(QStringLiteral("livenessInstructionScreen"));
    expect(textOf(co_await customer.waitForItem(QStringLiteral("livenessTitle"))) == QStringLiteral("3.3   Quay Video"),
           QStringLiteral("the instruction screen is titled \"3.3   Quay Video\""));
    customer.tap(co_await customer.waitForItem(QStringLiteral("startButton")));
    co_await customer.waitForRoute(kRecording);
    co_await customer.waitForItem(QStringLiteral("livenessScreen"));
    co_await customer.waitForItem(QStringLiteral("cameraPreview"));
}

// A scene in which no video may start: the screen says `guidance` and records nothing; the close
// control leads back to the instruction screen.
Journey faceRefused(QString guidance, QString eventKey, QString shotName)
{
    return [=](JourneyContext context) -> QCoro::Task<int> {
        SandboxAdmin admin;
        ScriptedCustomer &customer = context.customer;
        co_await resumeAtTheFaceVideo(context, admin);
        co_await startFaceVideo(customer);
        co_await waitForGuidance(customer, guidance);
        co_await customer.pause(1500);   // several readings of the same scene
        shot(customer, shotName);
        expect(guidanceOf(customer) == guidance, QStringLiteral("the guidance still reads \"%1\"").arg(guidance));
        expect(!customer.findVisible(QStringLiteral("countDown")) && !customer.findVisible(QStringLiteral("recordingBadge")),
               QStringLiteral("no countdown and no recording"));
        const QString reported = QStringLiteral("REGISTER_eKYC_OCR_CMND_BACK_precheck_fail");
        expect(std::any_of(context.host.events.cbegin(), context.host.events.cend(),
                           [&](const QString &event) { return event.startsWith(reported) && event.contains(eventKey); }),
               QStringLiteral("the host heard %1 with %2").arg(reported, eventKey));
        customer.tap(co_await customer.waitForItem(QStringLiteral("closeButton")));
        co_await waitForGone(customer, QStringLiteral("livenessScreen"));
        expect(context.module.navigation().routingHistory().last() == kInstruction,
               QStringLiteral("after the ID card's review the close control returns to the instruction screen"));
        expect((co_await videoUploads(admin)).isEmpty(), QStringLiteral("no video was uploaded"));
        journeyLine(QStringLiteral("RESULT the face video waited with \"%1\" and closed").arg(guidance));
        co_return 0;
    };
}

// Three refused videos: an HTTP error, then two refusals of the service; the third opens the
// too-many dialog under the error dialog, whose "Thử lại" leaves it there; its "Đóng" returns to
// step one.
QCoro::Task<int> livenessRefused(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await resumeAtTheFaceVideo(context, admin);
    // (named values: g++ 12 cannot take braced lists inside a co_await)
    const QJsonObject serverError{{QStringLiteral("method"), QStringLiteral("POST")}, {QStringLiteral("path"), kLivenessPath},
                                  {QStringLiteral("status"), 500}, {QStringLiteral("body"), QStringLiteral("<html>busy</html>")},
                                  {QStringLiteral("contentType"), QStringLiteral("text/html")}, {QStringLiteral("times"), 1}};
    co_await admin.call("POST", QStringLiteral("faults"), serverError);
    co_await startFaceVideo(customer);
    const QStringList codes{QString(), QStringLiteral("LIVE-02"), QStringLiteral("LIVE-04")};
    const QString generic = QStringLiteral("Không nhận diện được khuôn mặt, vui lòng thử lại");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const QString code = codes[attempt - 1];
        const QJsonObject forced{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("liveness"), code}}}};
        if (!code.isEmpty()) co_await admin.call("POST", QStringLiteral("scenario"), forced);
        co_await waitForGuidance(customer, QStringLiteral("Đang xử lý video"), nullptr, 30000);
        QQuickItem *dialog = co_await customer.waitForItem(QStringLiteral("alertDialog"), 30000);
        co_await settle(customer);
        shot(customer, QStringLiteral("liveness_refused_%1").arg(attempt));
        const QString message = textOf(descendant(dialog, QStringLiteral("alertParagraph")));
        journeyLine(QStringLiteral("DIALOG %1").arg(message));
        if (code != QLatin1String("LIVE-02"))
            expect(message == generic, QStringLiteral("refusal %1 shows the screen's own text").arg(attempt));
        else
            expect(!message.isEmpty() && message != generic, QStringLiteral("LIVE-02 shows the service's message"));
        QQuickItem *tooMany = customer.findVisible(QStringLiteral("alert_dialog_liveness"));
        expect((attempt == 3) == (tooMany != nullptr), QStringLiteral("the too-many dialog opens at the third refusal only"));
        customer.tap(descendant(dialog, QStringLiteral("alertButton1")));   // "Thử lại"
        co_await customer.pause(100);
        if (attempt < 3) co_await waitForGuidance(customer, kLookIntoFrame);
    }
    QQuickItem *tooMany = co_await customer.waitForItem(QStringLiteral("alert_dialog_liveness"));
    co_await settle(customer);
    shot(customer, QStringLiteral("liveness_too_many"));
    expect(textOf(descendant(tooMany, QStringLiteral("alertParagraph"))).startsWith(QStringLiteral("Quý khách đã thử quá số lần cho phép")),
           QStringLiteral("the too-many dialog stays after \"Thử lại\""));
    customer.tap(descendant(tooMany, QStringLiteral("alertButton0")));   // "Đóng"
    co_await waitForGone(customer, QStringLiteral("livenessScreen"));
    co_await customer.waitForItem(QStringLiteral("stepOneScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("liveness_back_to_step_one"));
    expect(context.module.navigation().routingHistory().last() == QStringLiteral("/step_one"), QStringLiteral("\"Đóng\" returns to step one"));
    const QJsonArray uploads = co_await videoUploads(admin);
    expect(uploads.size() == 3, QStringLiteral("the sandbox received three videos"));
    journeyLine(QStringLiteral("RESULT three refused videos led back to /step_one"));
    co_return 0;
}

QCoro::Task<int> liveness(JourneyContext context)
{
    SandboxAdmin admin;
    co_await resumeAtTheFaceVideo(context, admin);
    co_await throughTheFaceVideo(context, &admin);
    journeyLine(QStringLiteral("RESULT reached /step_four_point_one through the face video"));
    co_return 0;
}

static const JourneyRegistration registered{
    {QStringLiteral("liveness"), liveness},
    {QStringLiteral("liveness-refused"), livenessRefused},
    {QStringLiteral("liveness-nobody"), faceRefused(kLookIntoFrame, QStringLiteral("No_Face"), QStringLiteral("liveness_nobody"))},
    {QStringLiteral("liveness-two-faces"),
     faceRefused(QStringLiteral("Nhiều khuôn mặt trong hình"), QStringLiteral("Many_Faces"), QStringLiteral("liveness_two_faces"))},
    {QStringLiteral("liveness-covered"),
     faceRefused(QStringLiteral("Khuôn mặt bị che"), QStringLiteral("Face_covered"), QStringLiteral("liveness_covered"))},
    {QStringLiteral("liveness-far"),
     faceRefused(QStringLiteral("Đưa mặt lại gần hơn"), QStringLiteral("Closer_Face"), QStringLiteral("liveness_far"))},
    {QStringLiteral("liveness-off-centre"), faceRefused(kLookIntoFrame, QStringLiteral("No_Face"), QStringLiteral("liveness_off_centre"))}};

} // namespace

QCoro::Task<void> throughTheFaceVideo(JourneyContext context, SandboxAdmin *admin)
{
    ScriptedCustomer &customer = context.customer;
    co_await startFaceVideo(customer);
    co_await waitForGuidance(customer, kAccepted);
    co_await customer.waitForItem(QStringLiteral("countDown"));
    shot(customer, QStringLiteral("liveness_countdown"));
    QStringList seen;
    co_await customer.waitForItem(QStringLiteral("recordingBadge"), 20000);
    shot(customer, QStringLiteral("liveness_recording"));
    co_await waitForGuidance(customer, QStringLiteral("Đang xử lý video"), &seen, 30000);
    journeyLine(QStringLiteral("GUIDANCE ") + seen.join(QStringLiteral(" | ")));
    // The head-turn guidance follows the scene: the turn to the left asks for the right, the turn
    // to the right for holding still. ("Quay sang trái", said for a centred face, is not required:
    // on a slow machine the first reading of the recording may already be the turned face.)
    const QStringList turns{QStringLiteral("Quay sang phải"), QStringLiteral("Giữ nguyên khuôn mặt")};
    qsizetype from = 0;
    for (const QString &turn : turns) from = from < 0 ? from : seen.indexOf(turn, from);
    expect(from >= 0, QStringLiteral("while recording the guidance said, in order: ") + turns.join(QStringLiteral(", ")));
    co_await customer.waitForRoute(QStringLiteral("/step_four_point_one"), 30000);
    co_await customer.waitForItem(QStringLiteral("stepFourPointOneScreen"));
    co_await stepFourLoaded(customer, *admin);
    shot(customer, QStringLiteral("step_four_point_one"));

    const QJsonArray uploads = co_await videoUploads(*admin);
    expect(uploads.size() == 1, QStringLiteral("the sandbox received one face video"));
    const QJsonObject upload = uploads.first().toObject();
    const QJsonObject part = upload.value(QStringLiteral("parts")).toArray().first().toObject();
    expect(part.value(QStringLiteral("name")).toString() == QStringLiteral("file")
               && part.value(QStringLiteral("contentType")).toString() == QStringLiteral("file/video/mp4")
               && part.value(QStringLiteral("size")).toInt() > 0,
           QStringLiteral("the video went as the part \"file\" of type file/video/mp4 (%1 bytes)")
               .arg(part.value(QStringLiteral("size")).toInt()));
    expect(upload.value(QStringLiteral("reply")).toObject().value(QStringLiteral("status")).toInt() == 200,
           QStringLiteral("the service accepted the video"));
    expect(std::any_of(context.host.events.cbegin(), context.host.events.cend(),
                       [](const QString &event) { return event.startsWith(QStringLiteral("REGISTER_eKYC_VIDEO ")); }),
           QStringLiteral("the host heard REGISTER_eKYC_VIDEO"));
}
