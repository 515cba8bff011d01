/*
 * Backs the step-one flow tests with a recording host, injected network failures and fresh module
 * contexts. HostRecorder and UnreachableService work by scope: the constructor changes a shared
 * context and the destructor undoes it, so both must end before that context does. FlowTest holds
 * the sandbox and the module; settings added to it reach only modules built afterwards by
 * newModule.
 */
#include "flow_test_support.h"

#include "helpers/build_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace ekyc::test {

HostRecorder::HostRecorder(HostChannels &channels) : m_channels(channels)
{
    // The handler captures this, so the destructor has to replace it before the recorder's memory
    // goes.
    m_channels.setHostHandler([this](std::shared_ptr<HostCall> call) {
        // Recorded before it is answered, so a close that is made to fail still counts as a call.
        calls.append({call->channel(), call->method(), call->argument()});
        if (call->channel() == QLatin1String("close") && call->method() == QLatin1String("close")) {
            if (failClose)
                call->fail(QStringLiteral("PLATFORM"), QStringLiteral("no view to close"));
            else
                call->reply(closeAnswer);
            return;
        }
        // Calls other than close get an empty reply, so a caller awaiting the host is not left
        // hanging.
        call->reply();
    });
}

HostRecorder::~HostRecorder() { m_channels.setHostHandler({}); }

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
    // The process id keeps test programs running side by side from overwriting each other's files.
    // Within one process the same name means the same file, which is truncated on opening.
    const QString path = QDir::temp().filePath(QStringLiteral("ekyc-%1-%2.json").arg(name).arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
    file.write(QJsonDocument(settings).toJson());
    return path;
}

} // namespace

UnreachableService::UnreachableService(ModuleContext &context) : m_context(context)
{
    const QJsonObject current = m_context.settings().section(QStringLiteral("serviceBaseUrl"));
    // The current addresses must be saved before the override below replaces them, as the
    // destructor has no other copy.
    m_restore = writeSettings(QStringLiteral("restore"), {{QStringLiteral("serviceBaseUrl"), current}});
    QJsonObject nowhere;
    for (const char *env : {"dev", "pilot", "prod"}) nowhere.insert(QLatin1String(env), QStringLiteral("https://127.0.0.1:1/"));
    const QString path = writeSettings(QStringLiteral("unreachable"), {{QStringLiteral("serviceBaseUrl"), nowhere}});
    m_context.settings().loadOverride(path);
    QFile::remove(path);
}

UnreachableService::~UnreachableService()
{
    m_context.settings().loadOverride(m_restore);
    QFile::remove(m_restore);
}

InjectedFailure::InjectedFailure(SandboxFixture &sandbox, ModuleContext &context, const QJsonObject &fault)
{
    // Only the unreachable service ends with this object. A fault handed to the sandbox stays
    // there until the sandbox is reset or its faults are cleared.
    if (fault.isEmpty()) m_unreachable.emplace(context);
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

bool FlowTest::startSandbox()
{
    sandbox = std::make_unique<SandboxFixture>();
    if (!sandbox->isRunning()) qWarning("%s", qPrintable(sandbox->error()));
    return sandbox->isRunning();
}

bool FlowTest::shortenDeadlines(int exchangeMs, int uploadBodyMs)
{
    QFile shorter(settingsFolder.filePath(QStringLiteral("short-timeouts.json")));
    if (!settingsFolder.isValid() || !shorter.open(QIODevice::WriteOnly)) return false;
    const QJsonObject network{{"exchangeTimeoutMs", exchangeMs}, {"uploadBodyTimeoutMs", uploadBodyMs},
                              {"videoUploadTimeoutMs", 120000}, {"partnerUploadTimeoutMs", 240000}};
    shorter.write(QJsonDocument(QJsonObject{{"network", network}}).toJson());
    // Queued for newModule; a module that already exists keeps its deadlines.
    extraSettings << shorter.fileName();
    return true;
}

void FlowTest::newModule(std::unique_ptr<RecordingNavigator> navigator)
{
    module.reset();   // one context at a time
    TestContext::Setup setup;
    setup.navigator = std::move(navigator);
    if (sandbox) setup.settingsFiles << sandbox->settingsPath();
    // Added after the sandbox's file so that these settings lie over it.
    setup.settingsFiles << extraSettings;
    setup.cameraFromSettings = cameraFromSettings;
    module = std::make_unique<TestContext>(std::move(setup));
}

} // namespace ekyc::test
