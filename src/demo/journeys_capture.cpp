// The partner capture mode: the host opens the module on a partner route, answers "init_channel"
// with the partner service's address and tokens, and reads what "close_capture" hands over. The
// ID card's two sides, the service refusing a side, and the face video in each language.
#include "capture_journey_support.h"
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Front and back accepted: the host wants more after the front ("false") and ends on the back.
QCoro::Task<int> partnerId(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    context.host.setCloseCaptureAnswer(QStringLiteral("false"));
    co_await openPartnerRoute(context, &admin, QStringLiteral("/capture_front_id"), QStringLiteral("vi"));
    co_await tapCapture(customer, QStringLiteral("/capture_front_id"), QStringLiteral("captureFrontIdScreen"),
                        QStringLiteral("partner_front"));
    co_await waitForCaptures(customer, context.host, 1);
    context.host.setCloseCaptureAnswer(QStringLiteral("true"));
    co_await tapCapture(customer, QStringLiteral("/capture_back_id"), QStringLiteral("captureBackIdScreen"),
                        QStringLiteral("partner_back"));
    co_await waitForCaptures(customer, context.host, 2);
    co_await customer.waitForRoute(QStringLiteral("/"));
    const QJsonObject front = captureAt(context.host, 0), back = captureAt(context.host, 1);
    expect(front.value("screen_id").toString() == QLatin1String("/capture_front_id"), "the front's hand-over names its screen");
    expect(front.value("data").toObject().value("front").toObject().value("statusCode").toInt(-1) == 0, "the front was accepted");
    expect(back.value("screen_id").toString() == QLatin1String("/capture_back_id"), "the back's hand-over names its screen");
    expect(back.value("capture").toObject().value("front") == front.value("capture").toObject().value("front"),
           "the back's hand-over repeats the front photo");
    expect(back.value("data").toObject().value("back").toObject().value("statusCode").toInt(-1) == 0, "the back was accepted");
    journeyLine(QStringLiteral("RESULT both sides handed over, the capture ended on /"));
    co_return 0;
}

// The service refuses the front: the host is told, the screen stays for another picture.
QCoro::Task<int> partnerIdRefused(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    context.host.setCloseCaptureAnswer(QStringLiteral("other"));
    QJsonObject refusal;
    refusal.insert(QStringLiteral("partnerFront"), QStringLiteral("9"));
    co_await openPartnerRoute(context, &admin, QStringLiteral("/capture_front_id"), QStringLiteral("en"), refusal);
    co_await tapCapture(customer, QStringLiteral("/capture_front_id"), QStringLiteral("captureFrontIdScreen"),
                        QStringLiteral("partner_front"));
    co_await waitForCaptures(customer, context.host, 1);
    co_await waitForGone(customer, QStringLiteral("captureProgress"));
    co_await settle(customer);
    shot(customer, QStringLiteral("partner_front_refused"));
    expect(captureAt(context.host, 0).value("data").toObject().value("front").toObject().value("statusCode").toInt() == 9,
           "the host got the refusal");
    expect(customer.findVisible(QStringLiteral("captureFrontIdScreen")) != nullptr, "the front screen stays");
    expect(customer.findVisible(QStringLiteral("captureButton")) != nullptr, "the capture control is back");
    journeyLine(QStringLiteral("RESULT the refusal handed over, the front screen kept"));
    co_return 0;
}

// The face video: the record control once the face is acceptable, the hand-over, and "/".
QCoro::Task<int> partnerLiveness(JourneyContext context, QString language, QString recordText)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    context.host.setCloseCaptureAnswer(QStringLiteral("true"));
    co_await openPartnerRoute(context, &admin, QStringLiteral("/capture_liveness"), language);
    co_await arrive(customer, QStringLiteral("/capture_liveness"), QStringLiteral("captureLivenessScreen"),
                    QStringLiteral("partner_liveness"));
    co_await recordFaceVideo(context, recordText, 1, QStringLiteral("partner_liveness_ready"));
    co_await customer.waitForRoute(QStringLiteral("/"));
    const QJsonObject handed = captureAt(context.host, 0);
    expect(handed.value("screen_id").toString() == QLatin1String("/capture_liveness"), "the hand-over names its screen");
    expect(!handed.value("liveness").toObject().value("video").toString().isEmpty(), "the hand-over names the video");
    expect(handed.value("data").toObject().value("liveness").toObject().value("statusCode").toInt(-1) == 0,
           "the video was accepted");
    journeyLine(QStringLiteral("RESULT the face video handed over in ") + language);
    co_return 0;
}

const JourneyRegistration registered{
    {QStringLiteral("partner-id"), partnerId},
    {QStringLiteral("partner-id-refused"), partnerIdRefused},
    {QStringLiteral("partner-liveness-vi"),
     [](JourneyContext context) { return partnerLiveness(context, QStringLiteral("vi"), QStringLiteral("Vui lòng ấn nút quay")); }},
    {QStringLiteral("partner-liveness-en"),
     [](JourneyContext context) {
         return partnerLiveness(context, QStringLiteral("en"), QStringLiteral("Please click the button to record"));
     }},
};

} // namespace
