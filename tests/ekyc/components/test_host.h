#pragma once
#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QTemporaryDir>
#include <QVariant>

namespace ekyc {
class ModuleContext;
}

// What the QML tests reach as `testHost`: the host configuration (of the module context the
// components read), model lists built in C++, and the fonts as the application sees them.
class TestHost : public QObject {
    Q_OBJECT
public:
    void setContext(ekyc::ModuleContext *context) { m_context = context; }

    // Configures the module as the host would: a logo address, its ratio (null for none) and a colour.
    Q_INVOKABLE void configure(const QString &logo, const QVariant &logoRatio, const QString &color);
    // Back to no configuration at all (no logo, the fallback green).
    Q_INVOKABLE void reset();
    Q_INVOKABLE QVariant checkedButtonModels() const;
    Q_INVOKABLE QVariant dropDownModels() const;
    // The family the font database really picks for `family`, and whether it has every glyph of `text`.
    Q_INVOKABLE QString resolvedFamily(const QString &family) const;
    Q_INVOKABLE bool coversText(const QString &family, const QString &text) const;

private:
    ekyc::ModuleContext *m_context = nullptr;
};

// Serves "https://partner-logo.test/..." from a logo drawn on the spot, so the banner loads a
// real picture through the engine's own network stack without leaving the machine.
class LocalLogoFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager *create(QObject *parent) override;

private:
    void drawLogo();
    QTemporaryDir m_dir;
};
