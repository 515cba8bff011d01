// The partner capture mode: the host opens the module on a partner route, answers "init_channel"
// with the partner service's address and tokens, and reads what "close_capture" hands over. The
// ID card's two sides, the service refusing a side, and the face video in each language.
#include "demo_host.h"
#include "helpers/i18n_helper.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"
#include "speed_clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSet>
#include <QUuid>
#include <stdexcept>

namespace {

QSet<QString> englishTexts()
{
    QSet<QString> texts;
    for (const auto &[vietnamese, english] : ekyc::I18NHelper::jsonObject()) texts.insert(english);
    return texts;
}

// The configuration opening `route` in `language`; `partner` (the partner service's keys) is
// laid over it, as a host opening the face video gives them.
QString withScreen(const QString &config, const QString &route, const QString &language, const QJsonObject &partner)
{
    QJsonObject object = QJsonDocument::fromJson(config.toUtf8()).object();
    object.insert(QStringLiteral("screen_id"), route);
    object.insert(QStringLiteral("language"), language);
    for (auto it = partner.begin(); it != partner.end(); ++it) object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A fresh sandbox whose partner service takes tokens made for this run, the host answering
// "init_channel" with them, and the module configured on `route`.
QCoro::Task<void> openPartnerRoute(JourneyContext context, SandboxAdmin *admin, QString route, QString language,
                                   QJsonObject codes = {})
{
    const QString service = qEnvironmentVariable("EKYC_SANDBOX_SERVICE");
    if (service.isEmpty()) throw std::runtime_error("this journey needs EKYC_SANDBOX_SERVICE (the sandbox's address)");
    const QString tokenKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString csrf = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // (named objects: g++ 12 cannot take braced lists inside a co_await)
    QJsonObject scenario;
    scenario.insert(QStringLiteral("partnerTokenKey"), tokenKey);
    scenario.insert(QStringLiteral("partnerCsrfToken"), csrf);
    scenario.insert(QStringLiteral("codes"), codes);
    QJsonObject partner;
    partner.insert(QStringLiteral("znt_url"), service);
    partner.insert(QStringLiteral("znt_token_key"), tokenKey);
    partner.insert(QStringLiteral("znt_xcsrf_token"), csrf);
    co_await admin->call("POST", QStringLiteral("reset"));
    co_await admin->call("POST", QStringLiteral("scenario"), scenario);
    context.host.setZntConfig(QString::fromUtf8(QJsonDocument(partner).toJson(QJsonDocument::Compact)));
    journeyLine(QStringLiteral("HOST partner tokens made for this run (never printed)"));
    // the ID capture asks for the partner settings over init_channel; the face video reads them
    // from the configuration
    QJsonObject inConfig;
    if (route == QLatin1String("/capture_liveness")) {
        inConfig = partner;
        inConfig.insert(QStringLiteral("liveness_type"), QStringLiteral("OPEN_CARD"));
        inConfig.insert(QStringLiteral("faceIdType"), QStringLiteral("CCCD"));
    }
    if (!co_await context.host.sendConfig(withScreen(context.config, route, language, inConfig)))
        throw std::runtime_error("the module refused the configuration");
    // in English, a screen reader reads nothing from the Vietnamese text set
    if (language == QLatin1String("en")) context.customer.expectNamesFrom(englishTexts());
}

QJsonObject captureAt(DemoHost &host, int index)
{
    expect(host.captures.size() > index, QStringLiteral("the host got close_capture %1").arg(index + 1));
    return host.captures.size() > index ? QJsonDocument::fromJson(host.captures.at(index).toUtf8()).object() : QJsonObject();
}

QCoro::Task<void> waitForCaptures(ScriptedCustomer &customer, DemoHost &host, int count)
{
    for (int waited = 0; host.captures.size() < count; waited += 50) {
        if (waited > 30000) throw std::runtime_error("the host was not handed the capture");
        co_await customer.pause(50);
    }
}

QCoro::Task<void> tapCapture(ScriptedCustomer &customer, QString route, QString screen, QString shotName)
{
    co_await arrive(customer, route, screen, shotName);
    co_await customer.pause(400);   // the camera starts
    customer.tap(co_await customer.waitForItem(QStringLiteral("captureButton")));
}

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
    for (int waited = 0; textOf(customer.findVisible(QStringLiteral("livenessMessage"))) != recordText; waited += 20) {
        if (waited > 30000) throw std::runtime_error("the record control was never offered");
        co_await customer.pause(20);
    }
    shot(customer, QStringLiteral("partner_liveness_ready"));
    context.clock.setFactor(4);   // the recording's eight seconds
    customer.tap(co_await customer.waitForItem(QStringLiteral("recordButton")));
    co_await waitForCaptures(customer, context.host, 1);
    context.clock.setFactor(1);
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
