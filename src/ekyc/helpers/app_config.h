#pragma once
#include <QColor>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "image/camera_image.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class BuildSettings;
class CameraController;
class CameraService;
class PlatformInfo;

// Every value the host may configure, in the order AppConfig keeps them. Unset means null.
struct AppConfigValues {
    std::optional<QString> logo, color, deviceType, partnerCode, referralCode, campaignId;
    std::optional<double> logoRatio;
    std::optional<QString> env, zntUrl, zntTokenKey, zntXCsrfToken, faceIdType, livenessType, language,
        adjustAdid, adjustNetworkName, adjustCampaignName, adjustTrackerName, adjustAdgroupName,
        adjustCreativeName;
};

// The host's configuration, one instance for the module's lifetime (the module context's).
class AppConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor getColor READ getColor NOTIFY configChanged)
    Q_PROPERTY(QString logo READ logoText NOTIFY configChanged)
    Q_PROPERTY(QVariant logoRatio READ logoRatioValue NOTIFY configChanged)
    Q_PROPERTY(QString language READ languageOrDefault NOTIFY configChanged)
    // The partner screens' texts in the configured language, by key (I18NHelper's).
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY configChanged)
    // The platform's text-size factor; Theme multiplies its font sizes by it.
    Q_PROPERTY(qreal textScale READ textScale CONSTANT)
public:
    static constexpr quint32 fallbackGreen = 0xFF4CAF50;

    // QML's AppConfig: the current module context's.
    static AppConfig *create(QQmlEngine *, QJSEngine *);

    // Replaces every field with the given values; a missing or non-"http" logo takes the default logo.
    void setConfig(const AppConfigValues &values);
    void setConfigZnt(const QString &url, const QString &tokenKey, const QString &xCsrfToken);

    QColor getColor() const;
    // "#" removed, six digits made opaque; nullopt when it is not eight characters.
    // Throws std::invalid_argument when the eight characters are not hexadecimal.
    static std::optional<quint32> _getColorFromHex(const QString &text);

    const std::optional<QString> &logo() const { return m_values.logo; }
    const std::optional<QString> &color() const { return m_values.color; }
    const std::optional<QString> &deviceType() const { return m_values.deviceType; }
    const std::optional<QString> &partnerCode() const { return m_values.partnerCode; }
    const std::optional<QString> &referralCode() const { return m_values.referralCode; }
    const std::optional<QString> &campaignId() const { return m_values.campaignId; }
    const std::optional<double> &logoRatio() const { return m_values.logoRatio; }
    const std::optional<QString> &env() const { return m_values.env; }
    const std::optional<QString> &zntUrl() const { return m_values.zntUrl; }
    const std::optional<QString> &zntTokenKey() const { return m_values.zntTokenKey; }
    const std::optional<QString> &zntXCsrfToken() const { return m_values.zntXCsrfToken; }
    const std::optional<QString> &faceIdType() const { return m_values.faceIdType; }
    const std::optional<QString> &livenessType() const { return m_values.livenessType; }
    const std::optional<QString> &language() const { return m_values.language; }
    const std::optional<QString> &adjustAdid() const { return m_values.adjustAdid; }
    const std::optional<QString> &adjustNetworkName() const { return m_values.adjustNetworkName; }
    const std::optional<QString> &adjustCampaignName() const { return m_values.adjustCampaignName; }
    const std::optional<QString> &adjustTrackerName() const { return m_values.adjustTrackerName; }
    const std::optional<QString> &adjustAdgroupName() const { return m_values.adjustAdgroupName; }
    const std::optional<QString> &adjustCreativeName() const { return m_values.adjustCreativeName; }

    // Camera controllers of the capture screens, from the module's camera service (the one that
    // listed the cameras at start-up); audio off; created, not started. ID screens get the very
    // high preset on iOS and high elsewhere; face screens high everywhere.
    std::shared_ptr<CameraController> getCameraController(const ekyc_sdk::CameraDescription &description) const;
    std::shared_ptr<CameraController> getCameraControllerLiveness(const ekyc_sdk::CameraDescription &description) const;

    // "prod" when the environment is null or empty.
    QString envOrProd() const;
    QString languageOrDefault() const { return m_values.language.value_or(QStringLiteral("vi")); }
    qreal textScale() const;
    QVariantMap texts() const;

signals:
    void configChanged();

private:
    // Made only by the module context (a default-constructible QML singleton would be made anew
    // by QML).
    friend class ModuleContext;
    AppConfig(const BuildSettings &settings, CameraService &cameras, const PlatformInfo &platform);

    QString logoText() const { return m_values.logo.value_or(QString()); }
    QVariant logoRatioValue() const { return m_values.logoRatio ? QVariant(*m_values.logoRatio) : QVariant(); }

    const BuildSettings &m_settings;
    CameraService &m_cameras;
    const PlatformInfo &m_platform;
    AppConfigValues m_values;
};

} // namespace ekyc
