#include "flow_test_support.h"

#include "app_config.h"
#include "app_data.h"
#include "build_settings.h"
#include "state_container.h"
#include "toast_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace ekyc::test {

HostRecorder::HostRecorder()
{
    HostChannels::shared().setHostHandler([this](std::shared_ptr<HostCall> call) {
        calls.append({call->channel(), call->method(), call->argument()});
        if (call->channel() == QLatin1String("close") && call->method() == QLatin1String("close")) {
            if (failClose)
                call->fail(QStringLiteral("PLATFORM"), QStringLiteral("no view to close"));
            else
                call->reply(closeAnswer);
            return;
        }
        call->reply();
    });
}

HostRecorder::~HostRecorder() { HostChannels::shared().setHostHandler({}); }

QStringList HostRecorder::events() const
{
    QStringList lines;
    for (const auto &call : calls)
        if (call.channel == QLatin1String("event")) lines << call.method + QLatin1Char(' ') + call.argument.toString();
    return lines;
}

namespace {

QString writeSettings(const QString &name, const QJsonObject &settings)
{
    const QString path = QDir::temp().filePath(QStringLiteral("ekyc-%1-%2.json").arg(name).arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
    file.write(QJsonDocument(settings).toJson());
    return path;
}

} // namespace

UnreachableService::UnreachableService()
{
    const QJsonObject current = BuildSettings::shared().section(QStringLiteral("serviceBaseUrl"));
    m_restore = writeSettings(QStringLiteral("restore"), {{QStringLiteral("serviceBaseUrl"), current}});
    QJsonObject nowhere;
    for (const char *env : {"dev", "pilot", "prod"}) nowhere.insert(QLatin1String(env), QStringLiteral("https://127.0.0.1:1/"));
    const QString path = writeSettings(QStringLiteral("unreachable"), {{QStringLiteral("serviceBaseUrl"), nowhere}});
    BuildSettings::loadOverride(path);
    QFile::remove(path);
}

UnreachableService::~UnreachableService()
{
    BuildSettings::loadOverride(m_restore);
    QFile::remove(m_restore);
}

InjectedFailure::InjectedFailure(SandboxFixture &sandbox, const QJsonObject &fault)
{
    if (fault.isEmpty()) m_unreachable.emplace();
    else sandbox.addFault(fault);
}

QStringList toastMessages(const Navigator &navigator)
{
    QStringList messages;
    for (const auto &entry : navigator.entries())
        if (entry.component.fileName() == QLatin1String("ToastSheet.qml"))
            messages << entry.properties.value(QStringLiteral("message")).toString();
    return messages;
}

void resetModuleState()
{
    StateContainer::shared().clear();
    registerStateHolders(StateContainer::shared());
    AppData::shared().clearForTest();
    AppConfig::shared().resetForTest();
    ToastHelper::resetForTest();
}

} // namespace ekyc::test
