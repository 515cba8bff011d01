/*
 * Turns the host's "set_config" call into stored settings and an opened screen. The argument
 * passes its checks in turn: a text, a parse of limited depth, a JSON object, then the keys one by
 * one. A refusal throws through invalid before any state has changed. Once the last key is read,
 * step one gets the partner code, AppConfig the values and the navigator the start route.
 */
#include "splash/config_handler.h"
#include "splash/host_config_fields.h"

#include "apis/header_value.h"
#include "apis/models/bounded_json.h"
#include "apis/models/json_fields.h"
#include "context/module_context.h"
#include "context/state_container.h"
#include "helpers/app_config.h"
#include "helpers/console.h"
#include "navigation/navigator_helper.h"
#include "platform/host_channels.h"
#include "step_one/step_one_session.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ekyc {
namespace {

using hostconfig::redacted;
using hostconfig::invalid;
using hostconfig::text;

// A missing or null key stays unset and a number is taken as it is. Another JSON type counts as
// 1.0 and is not refused: "logo_ratio": "2" gives 1.0.
std::optional<double> ratio(const ojson &config, const char *key)
{
    const auto it = config.find(key);
    if (it == config.end() || it->is_null()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    return 1.0;
}

} // namespace

// The method and argument are taken by value so that the coroutine owns them; context and stepOne
// are references and must outlive the task.
QCoro::Task<QVariant> handleConfigCall(ModuleContext &context, StepOneSetup &stepOne, QString method,
                                       QVariant argument)
{
    console(QStringLiteral("COME ------"));
    console(QStringLiteral("Call method: ") + method);
    if (method != QLatin1String("set_config")) co_return QVariant();

    // A missing or null argument passes here and reaches the parser as an empty text.
    if (argument.isValid() && !argument.isNull() && argument.typeId() != QMetaType::QString) {
        console(QStringLiteral("SET-CONFIG result (not a text)"));
        invalid(QStringLiteral("the configuration must be a JSON text"));
    }
    const QByteArray raw = argument.toString().toUtf8();
    wire::ParseOutcome outcome;
    const ojson config = wire::parseBounded<ojson>(raw.constBegin(), raw.constEnd(), &outcome);
    if (outcome == wire::ParseOutcome::tooDeep) {
        console(QStringLiteral("SET-CONFIG result (nested too deeply, %1 bytes)").arg(raw.size()));
        invalid(QStringLiteral("the configuration is nested more than %1 levels deep").arg(wire::maxNestingDepth));
    }
    // Only the size is printed: without an object there are no keys by which redacted could hide
    // the tokens.
    if (!config.is_object()) {
        console(QStringLiteral("SET-CONFIG result (not a JSON object, %1 bytes)").arg(raw.size()));
        invalid(QStringLiteral("the configuration is not a JSON object"));
    }
    console(QStringLiteral("SET-CONFIG result ") + redacted(config));

    // Read everything before storing anything: a bad key leaves the configuration as it was.
    AppConfigValues values;
    values.partnerCode = text(config, "partner_code");
    values.color = text(config, "color");
    values.deviceType = text(config, "device_type");
    values.logo = text(config, "logo");
    values.referralCode = text(config, "referral_code");
    values.campaignId = text(config, "campaign_id");
    values.logoRatio = ratio(config, "logo_ratio");
    values.env = text(config, "env");
    // Kept apart from the stored values, since it only picks the route; missing, null and empty
    // all lead to "/step_one".
    const QString screenId = text(config, "screen_id").value_or(QString());
    values.zntUrl = text(config, "znt_url");
    values.zntTokenKey = text(config, "znt_token_key");
    values.zntXCsrfToken = text(config, "znt_xcsrf_token");
    values.faceIdType = text(config, "faceIdType");
    values.livenessType = text(config, "liveness_type");
    values.language = text(config, "language");
    values.adjustAdid = text(config, "adjustAdid");
    values.adjustNetworkName = text(config, "adjustNetworkName");
    values.adjustCampaignName = text(config, "adjustCampaignName");
    values.adjustTrackerName = text(config, "adjustTrackerName");
    values.adjustAdgroupName = text(config, "adjustAdgroupName");
    values.adjustCreativeName = text(config, "adjustCreativeName");

    stepOne.setPartnerCode(values.partnerCode.value_or(QString()));
    context.config().setConfig(values);
    // Opened last, so the new screen finds the partner code and the configuration already in
    // place.
    context.navigation().pushReplacementNamed(screenId.isEmpty() ? QStringLiteral("/step_one") : screenId);
    co_return QVariant();
}

void installConfigHandler(ModuleContext &context)
{
    context.channels().setMethodCallHandler(QStringLiteral("config"), [&context](const QString &method,
                                                                                const QVariant &argument) {
        // Step one's holder is looked up on each call, while context is held by reference and must
        // outlive the handler.
        return handleConfigCall(context, context.holders().get<StepOneSetup>(), method, argument);
    });
}

} // namespace ekyc
