// The host's "set_config" call with an arbitrary text. The handler either stores the
// configuration and opens a route, or refuses with INVALID_CONFIG and stores nothing; no other
// error escapes. After a stored configuration:
// - every header value the two service clients build from it is one a header line can carry;
// - the partner tokens never reach the console (checked with a marker text that the input holds
//   only as a token's value).
#include "fuzz_check.h"

#include "apis/api_helper.h"
#include "apis/api_znt_helper.h"
#include "apis/header_value.h"
#include "helpers/app_config.h"
#include "helpers/wait_for.h"
#include "platform/host_channels.h"
#include "splash/config_handler.h"
#include "step_one/step_one_session.h"
#include "test_context.h"

#include <QGuiApplication>
#include <nlohmann/json.hpp>

using namespace ekyc;

namespace {

const char kMarker[] = "S3CR3T-T0K3N";
QStringList g_printed;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &message) { g_printed.append(message); }

bool anyPrintedMentions(const QString &text)
{
    for (const auto &line : g_printed)
        if (line.contains(text)) return true;
    return false;
}

// Whether the marker appears in the parsed configuration only as the value of a partner token
// (top-level "znt_token_key" or "znt_xcsrf_token"). Very deep values are not looked into.
bool markerOnlyInTokens(const nlohmann::ordered_json &value, int depth = 0, bool tokenValue = false)
{
    if (depth > 64) return false;
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::string:
        return tokenValue || value.get_ref<const std::string &>().find(kMarker) == std::string::npos;
    case nlohmann::ordered_json::value_t::object:
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key().find(kMarker) != std::string::npos) return false;
            const bool token = depth == 0 && (it.key() == "znt_token_key" || it.key() == "znt_xcsrf_token");
            if (!markerOnlyInTokens(*it, depth + 1, token)) return false;
        }
        return true;
    case nlohmann::ordered_json::value_t::array:
        for (const auto &item : value)
            if (!markerOnlyInTokens(item, depth + 1)) return false;
        return true;
    default: return true;
    }
}

void checkHeaders(const HeaderList &headers)
{
    for (const auto &[name, value] : headers) FUZZ_CHECK(isSafeHeaderValue(value), "a header value holds a control character");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    qInstallMessageHandler(keepMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    g_printed.clear();
    test::TestContext module;   // a fresh module per input: nothing stored by the last one

    bool stored = true;
    try {
        ekyc::waitFor(handleConfigCall(module.context(), module.holder<StepOneSetup>(), QStringLiteral("set_config"), text));
    } catch (const HostChannelError &error) {
        FUZZ_CHECK(error.code() == QLatin1String("INVALID_CONFIG"), "a refusal other than INVALID_CONFIG");
        stored = false;
    }

    // accepted or refused, what was printed never holds a partner token
    const QByteArray utf8 = text.toUtf8();
    const auto parsed = nlohmann::ordered_json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (parsed.is_object() && markerOnlyInTokens(parsed))
        FUZZ_CHECK(!anyPrintedMentions(QLatin1String(kMarker)), "a partner token reached the console");
    if (!stored) return 0;

    module.context().config().getColor();
    checkHeaders(ApiHelper(module.context()).getHeader());
    checkHeaders(ApiHelper(module.context()).getHeaderFileUPload());
    checkHeaders(ApiZNTHelper(module.context()).getHeaderFileUPload());
    return 0;
}
