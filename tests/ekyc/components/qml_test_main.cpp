// Qt Quick Test runner of the shared components. Any QML warning fails the run: a binding
// loop, an undefined property or a picture that cannot be found is a fault here.
#include "components/fonts.h"
#include "context/module_context.h"
#include "test_host.h"

#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(EkycPlugin)

namespace {
int g_warnings = 0;
QtMessageHandler g_previous = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) ++g_warnings;
    if (g_previous) g_previous(type, context, message);
}
} // namespace

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        ekyc::registerFonts();
        QGuiApplication::setFont(QFont(QStringLiteral("svn_gilroy")));
        if (!m_context) {
            // The components read the host's configuration from a module context. Without a
            // configured logo the banner stays blank instead of fetching the bank's default one.
            ekyc::ModuleContext::Options options;
            options.settingsFiles << QStringLiteral(QUICK_TEST_SOURCE_DIR "/../test-settings.json");
            m_context = std::make_unique<ekyc::ModuleContext>(std::move(options));
            m_host.setContext(m_context.get());
        }
        if (!g_previous) g_previous = qInstallMessageHandler(countWarnings);
        // Qt 6.4 does not look in the resources' QML root by itself
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("testHost"), &m_host);
        engine->setNetworkAccessManagerFactory(&m_logos);
        // QML warnings also arrive here, whoever handles the messages meanwhile
        connect(engine, &QQmlEngine::warnings, this, [](const QList<QQmlError> &errors) { g_warnings += errors.size(); });
    }

private:
    std::unique_ptr<ekyc::ModuleContext> m_context;
    TestHost m_host;
    LocalLogoFactory m_logos;
};

int main(int argc, char **argv)
{
    Setup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "ekyc_components_qml", QUICK_TEST_SOURCE_DIR, &setup);
    if (g_warnings > 0) {
        std::fprintf(stderr, "FAIL: %d warning(s) while running the QML tests\n", g_warnings);
        return failures > 0 ? failures : 1;
    }
    return failures;
}

#include "qml_test_main.moc"
