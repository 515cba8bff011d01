/*
 * Opens a module screen the way a partner's host would and drives its camera steps for scripted
 * journeys. openPartnerRoute makes fresh tokens, gives the same pair to the sandbox and to the
 * host, and then sends the configuration. After that, tapCapture or recordFaceVideo acts on the
 * screen, and captureAt reads what the host was handed. The waits poll in short pauses and throw
 * when their limit is passed.
 */
#include "capture_journey_support.h"

#include "context/module_context.h"
#include "demo_host.h"
#include "helpers/i18n_helper.h"
#include "journey_support.h"
#include "platform/camera/simulated_camera_service.h"
#include "scripted_customer.h"
#include "speed_clock.h"

#include <QJsonDocument>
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
    // Laid on last, so a partner key replaces a key of the same name already in the configuration.
    for (auto it = partner.begin(); it != partner.end(); ++it) object.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// The strings and JSON objects are taken by value because the coroutine may go on after the
// caller's temporaries are gone. The admin is only pointed to and has to outlive the task.
QCoro::Task<QJsonObject> openPartnerRoute(JourneyContext context, SandboxAdmin *admin, QString route, QString language,
                                          QJsonObject codes)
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
    // The order matters: the sandbox is reset, then told the tokens and codes, and both calls
    // finish before the module gets its configuration and can start calling.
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
    // The caller gets back just the two tokens under their scenario keys, and can add other codes
    // for the same tokens.
    scenario.remove(QStringLiteral("codes"));
    co_return scenario;
}

QJsonObject captureAt(DemoHost &host, int index)
{
    expect(host.captures.size() > index, QStringLiteral("the host got close_capture %1").arg(index + 1));
    // The size is tested again so that a missing capture gives an empty object, not a read past
    // the end, should expect() return. Index 0 is reported as close_capture 1.
    return host.captures.size() > index ? QJsonDocument::fromJson(host.captures.at(index).toUtf8()).object() : QJsonObject();
}

QCoro::Task<void> waitForCaptures(ScriptedCustomer &customer, DemoHost &host, int count)
{
    // count is the host's total so far, not the number of new captures, so enough earlier ones end
    // the wait at once. The limit adds up the pauses asked for: 601 pauses of 50 bring waited to
    // 30050, and the next check throws.
    for (int waited = 0; host.captures.size() < count; waited += 50) {
        if (waited > 30000) throw std::runtime_error("the host was not handed the capture");
        co_await customer.pause(50);
    }
}

QCoro::Task<void> tapCapture(ScriptedCustomer &customer, QString route, QString screen, QString shotName)
{
    co_await arrive(customer, route, screen, shotName);
    customer.tap(co_await customer.waitForEnabled(QStringLiteral("captureButton")));   // the camera has started
}

QCoro::Task<void> waitForRecordControl(ScriptedCustomer &customer, QString recordText)
{
    // The whole text is compared, so recordText has to be the message in the language the screen
    // was opened in.
    for (int waited = 0; textOf(customer.findVisible(QStringLiteral("livenessMessage"))) != recordText; waited += 20) {
        if (waited > 30000) throw std::runtime_error("the record control was never offered");
        co_await customer.pause(20);
    }
}

QCoro::Task<void> recordFaceVideo(JourneyContext context, QString recordText, int captures, QString shotName)
{
    ScriptedCustomer &customer = context.customer;
    co_await waitForRecordControl(customer, recordText);
    shot(customer, shotName);
    // Sped up only once the control is offered and the picture taken, and set back to 1 after the
    // capture arrives, so the journey's later steps run at normal speed.
    context.clock.setFactor(4);   // the recording's eight seconds
    customer.tap(co_await customer.waitForItem(QStringLiteral("recordButton")));
    co_await waitForCaptures(customer, context.host, captures);
    context.clock.setFactor(1);
}

ekyc::SimulatedCameraService &simulatedCamera(JourneyContext &context)
{
    // Casting the pointer gives null for another kind of camera, which allows the message below;
    // casting a reference would throw a bare std::bad_cast.
    auto *camera = dynamic_cast<ekyc::SimulatedCameraService *>(&context.module.cameraService());
    if (!camera) throw std::runtime_error("this journey needs the simulated camera (settings: camera.simulated)");
    return *camera;
}
