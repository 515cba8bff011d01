/*
 * Loads the compiled-in JSON settings, lays override files over them and answers lookups from the
 * merged tree in m_root. The constructor must read the resource first, since an override only
 * replaces the keys it names. An override is read and checked in full before it is merged, so a
 * rejected file leaves the settings as they were. The getters do not fail: a missing text comes
 * back empty and a missing number as its fallback.
 */
#include "helpers/build_settings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>
#include <cmath>
#include <limits>

// The compiled-in settings live in a static library's resource, which must be named to be kept.
static void initSettingsResource() { Q_INIT_RESOURCE(ekyc_settings); }

namespace ekyc {
namespace {

// Merges key by key where both sides hold an object: {"a": 1, "b": 2} under {"b": 5} gives {"a":
// 1, "b": 5}, at any depth. Anything else in `over`, arrays and null included, replaces the base
// value whole. `base` is a by-value copy, so the caller's object is untouched until it assigns the
// result.
QJsonObject mergeObjects(QJsonObject base, const QJsonObject &over)
{
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it->isObject() && base.value(it.key()).isObject())
            base[it.key()] = mergeObjects(base.value(it.key()).toObject(), it->toObject());
        else
            base[it.key()] = *it;
    }
    return base;
}

// `out` is written only on success, and `error` may be null.
bool readObject(const QString &path, QJsonObject *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot open settings file %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const auto doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Covers both a parse failure, which leaves a null document, and valid JSON of another kind,
    // such as an array.
    if (!doc.isObject()) {
        if (error) *error = QStringLiteral("settings file %1 is not a JSON object: %2").arg(path, parseError.errorString());
        return false;
    }
    *out = doc.object();
    return true;
}

// True when a check of the file at `path` found no problem; else the problem becomes the error.
bool noProblem(const QString &problem, const QString &path, QString *error)
{
    if (problem.isEmpty()) return true;
    if (error) *error = QStringLiteral("settings file %1: %2").arg(path, problem);
    return false;
}

// Every network deadline ("network.*Ms") is a whole number of milliseconds above 0: the clients
// read 0 as "no deadline", so a frozen server would leave the customer waiting for ever. The reply
// cap ("network.maxReplyBytes") is a whole number above 0 too.
bool checkNetworkDeadlines(const QJsonObject &settings, const QString &path, QString *error)
{
    // Only the override's own keys are checked; without this section the values already loaded
    // stay in force.
    if (!settings.contains(QStringLiteral("network"))) return true;
    const QJsonValue network = settings.value(QStringLiteral("network"));
    QString problem;
    if (!network.isObject()) problem = QStringLiteral("\"network\" must be an object");
    const QJsonObject deadlines = network.toObject();
    // The loop ends at the first problem, so the error names one key. Keys that are neither
    // deadlines nor the reply cap are passed over.
    for (auto it = deadlines.begin(); problem.isEmpty() && it != deadlines.end(); ++it) {
        if (!it.key().endsWith(QLatin1String("Ms")) && it.key() != QLatin1String("maxReplyBytes")) continue;
        // 1500 passes; 0, 2.5 and the text "1500" do not. The upper limit is int's because
        // networkMs reads with toInt, which would give the fallback for a larger number.
        const double ms = it->toDouble(-1);
        if (!it->isDouble() || ms <= 0 || ms != std::floor(ms) || ms > std::numeric_limits<int>::max())
            problem = QStringLiteral("\"network.%1\" must be a whole number above 0").arg(it.key());
    }
    return noProblem(problem, path, error);
}

// Every service address is HTTPS with a host: the calls carry the customer's phone and ID number
// and the session token, which never travel in clear.
bool checkServiceAddresses(const QJsonObject &settings, const QString &path, QString *error)
{
    if (!settings.contains(QStringLiteral("serviceBaseUrl"))) return true;
    const QJsonValue addresses = settings.value(QStringLiteral("serviceBaseUrl"));
    QString problem;
    if (!addresses.isObject()) problem = QStringLiteral("\"serviceBaseUrl\" must be an object");
    const QJsonObject byEnvironment = addresses.toObject();
    for (auto it = byEnvironment.begin(); problem.isEmpty() && it != byEnvironment.end(); ++it) {
        const QUrl url(it->toString(), QUrl::StrictMode);
        if (!it->isString() || !url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
            problem = QStringLiteral("\"serviceBaseUrl.%1\" must be an https:// address; the service is never "
                                     "called in clear").arg(it.key());
    }
    return noProblem(problem, path, error);
}

} // namespace

BuildSettings::BuildSettings()
{
    // The resource must be registered before the ":/" path below can be opened.
    initSettingsResource();
    QString error;
    // qFatal ends the program: without the compiled-in settings there is nothing to fall back on.
    if (!readObject(QStringLiteral(":/ekyc/build_settings.json"), &m_root, &error)) qFatal("%s", qPrintable(error));
    const QByteArray overridePath = qgetenv("EKYC_SETTINGS");
    // A bad file named by the environment is not fatal: the compiled-in settings stay, and the
    // problem is both logged and kept in m_environmentError.
    if (!overridePath.isEmpty() && !loadOverride(QString::fromLocal8Bit(overridePath), &error)) {
        qWarning("%s", qPrintable(error));
        m_environmentError = error;
    }
}

bool BuildSettings::loadOverride(const QString &path, QString *error)
{
    QJsonObject over;
    // The chain stops at the first failure, so `error` holds that one's text and m_root is not
    // reached.
    if (!readObject(path, &over, error) || !checkNetworkDeadlines(over, path, error)
        || !checkServiceAddresses(over, path, error))
        return false;
    // Merging into the current tree lets successive overrides add up, the later one winning where
    // both set a key.
    m_root = mergeObjects(m_root, over);
    return true;
}

// Any name other than "dev" or "pilot", the empty one included, gets the "prod" address: "staging"
// does, for example. A "dev" or "pilot" entry that is absent gives an empty text, not the "prod"
// address.
QString BuildSettings::serviceBaseUrl(const QString &env) const
{
    const auto urls = m_root.value(QStringLiteral("serviceBaseUrl")).toObject();
    if (env == QLatin1String("dev") || env == QLatin1String("pilot"))
        return urls.value(env).toString();
    return urls.value(QStringLiteral("prod")).toString();
}

QString BuildSettings::defaultLogoUrl() const { return m_root.value(QStringLiteral("defaultLogoUrl")).toString(); }
QString BuildSettings::hotline() const { return m_root.value(QStringLiteral("hotline")).toString(); }
QString BuildSettings::digitalBankingRegistrationUrl() const
{
    return m_root.value(QStringLiteral("digitalBankingRegistrationUrl")).toString();
}
QString BuildSettings::document(const QString &name) const
{
    return m_root.value(QStringLiteral("documents")).toObject().value(name).toString();
}
QString BuildSettings::extraCaCertificate() const { return m_root.value(QStringLiteral("extraCaCertificate")).toString(); }
qint64 BuildSettings::maxReplyBytes() const
{
    // The fallback, 32 << 20, is 33,554,432 bytes (32 MiB), used when the value is absent or not a
    // number.
    return qint64(m_root.value(QStringLiteral("network")).toObject().value(QStringLiteral("maxReplyBytes")).toDouble(32 << 20));
}
int BuildSettings::networkMs(const QString &name, int fallback) const
{
    // toInt gives the fallback for an absent value, and also for one that is not a whole number
    // within int's range.
    return m_root.value(QStringLiteral("network")).toObject().value(name).toInt(fallback);
}
QJsonObject BuildSettings::section(const QString &name) const { return m_root.value(name).toObject(); }

} // namespace ekyc
