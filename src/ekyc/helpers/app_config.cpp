/*
 * Stores the host's configuration, serves it to C++ and QML, and prints what was set with the
 * secrets left out. Both setters store first, then print, then emit configChanged, so QML bindings
 * that re-read on the signal find the new values. The colour and the texts are worked out from the
 * stored values at each read and are not cached here, so a setter has nothing else to refresh.
 */
#include "helpers/app_config.h"

#include "helpers/build_settings.h"
#include "helpers/console.h"
#include "helpers/i18n_helper.h"
#include "platform/platform_info.h"

#include "context/module_context.h"
#include "context/qml_singleton.h"
#include "helpers/outside_text.h"

#include <QQmlEngine>
#include <stdexcept>

namespace ekyc {
namespace {

// host texts on the console: one line each, bounded; addresses without their user-info
QString shown(const std::optional<QString> &value) { return value ? consoleText(*value) : QStringLiteral("null"); }
QString shownAddress(const std::optional<QString> &value) { return value ? consoleAddress(*value) : QStringLiteral("null"); }
// QString::number keeps six significant digits by default: 1.2345678 is printed as 1.23457.
QString shown(const std::optional<double> &value) { return value ? QString::number(*value) : QStringLiteral("null"); }

} // namespace

AppConfig::AppConfig(const BuildSettings &settings, CameraService &cameras, const PlatformInfo &platform)
    : m_settings(settings), m_cameras(cameras), m_platform(platform)
{
}

AppConfig *AppConfig::create(QQmlEngine *, QJSEngine *)
{
    return exposeToQml(ModuleContext::requireCurrent().config());
}

void AppConfig::setConfig(const AppConfigValues &values)
{
    // The whole struct is replaced, including the values an earlier setConfigZnt stored; to keep
    // those, the caller must pass them again.
    m_values = values;
    // The prefix test also admits "https" and is case-sensitive. It runs before the printing, so
    // the console shows the logo in effect.
    if (!m_values.logo || !m_values.logo->startsWith(QLatin1String("http")))
        m_values.logo = m_settings.defaultLogoUrl();

    // The many-argument form of arg() substitutes in a single pass, so a "%2" inside a host's text
    // is not taken for a placeholder. The two halves are filled separately, which is why the
    // numbering starts again at %1.
    const auto &v = m_values;
    // The partner tokens are configuration secrets: the block says whether they are set, never their value.
    console(QStringLiteral("SET-CONFIG\n"
                           "logo = %1;\ncolor = %2;\ndeviceType = %3;\npartnerCode = %4;\nreferralCode = %5;\n"
                           "campaignId = %6;\nlogoRatio = %7;\nenv = %8;\nzntUrl = %9;\n")
                .arg(shownAddress(v.logo), shown(v.color), shown(v.deviceType), shown(v.partnerCode), shown(v.referralCode),
                     shown(v.campaignId), shown(v.logoRatio), shown(v.env), shownAddress(v.zntUrl))
            + QStringLiteral("faceIdType = %1;\nliveness_type = %2;\nlanguage = %3;\nadjustAdid = %4;\n"
                             "adjustNetworkName = %5;\nadjustCampaignName = %6;\nadjustTrackerName = %7;\n"
                             "adjustAdgroupName = %8;\nadjustCreativeName = %9;")
                  .arg(shown(v.faceIdType), shown(v.livenessType), shown(v.language), shown(v.adjustAdid),
                       shown(v.adjustNetworkName), shown(v.adjustCampaignName), shown(v.adjustTrackerName),
                       shown(v.adjustAdgroupName), shown(v.adjustCreativeName)));
    emit configChanged();
}

void AppConfig::setConfigZnt(const QString &url, const QString &tokenKey, const QString &xCsrfToken)
{
    // Only these three fields change; the rest of the configuration stays as it was.
    m_values.zntUrl = url;
    m_values.zntTokenKey = tokenKey;
    m_values.zntXCsrfToken = xCsrfToken;
    console(QStringLiteral("SET-CONFIG\nzntUrl = %1;").arg(consoleAddress(url)));
    emit configChanged();
}

// "#4CAF50" loses its "#", gains "FF" in front and becomes 0xFF4CAF50, alpha first. "#FFF" has
// three digits left and gives nullopt.
std::optional<quint32> AppConfig::_getColorFromHex(const QString &text)
{
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 6) hex.prepend(QLatin1String("FF"));
    if (hex.size() != 8) return std::nullopt;
    bool ok = false;
    // "0x4CAF50" shows why `ok` alone is not enough: it has eight characters and toUInt reads it,
    // but the "x" fails the digit check.
    const quint32 value = hex.toUInt(&ok, 16);
    // toUInt accepts a sign or a "0x" prefix; an ARGB text is eight plain hexadecimal digits.
    const bool plainHex = std::all_of(hex.begin(), hex.end(), [](QChar c) { return isxdigit(c.toLatin1()); });
    if (!ok || !plainHex) throw std::invalid_argument("invalid hexadecimal colour: " + text.toStdString());
    return value;
}

// An unset colour, one of the wrong length and one that is not hexadecimal all end in the fallback
// green; only the last prints a line. fromRgba is used because it keeps the alpha byte, which the
// QColor(QRgb) constructor ignores.
QColor AppConfig::getColor() const
{
    if (!m_values.color) return QColor::fromRgba(fallbackGreen);
    try {
        return QColor::fromRgba(_getColorFromHex(*m_values.color).value_or(fallbackGreen));
    } catch (const std::exception &error) {
        console(QString::fromUtf8(error.what()));
        return QColor::fromRgba(fallbackGreen);
    }
}

QString AppConfig::envOrProd() const
{
    return (!m_values.env || m_values.env->isEmpty()) ? QStringLiteral("prod") : *m_values.env;
}

qreal AppConfig::textScale() const { return m_platform.textScale(); }

QVariantMap AppConfig::texts() const
{
    // The helper reads this configuration, and the map is built anew at each call.
    const I18NHelper i18n(*this);
    QVariantMap texts;
    for (auto it = I18NHelper::jsonObject().cbegin(); it != I18NHelper::jsonObject().cend(); ++it)
        texts.insert(it.key(), i18n.getString(it.key()));
    return texts;
}

} // namespace ekyc
