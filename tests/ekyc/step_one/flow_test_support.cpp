#include "flow_test_support.h"

namespace ekyc::test {

HostRecorder::HostRecorder(HostChannels &channels) : m_channels(channels)
{
    m_channels.setHostHandler([this](std::shared_ptr<HostCall> call) {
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

HostRecorder::~HostRecorder() { m_channels.setHostHandler({}); }

QStringList HostRecorder::events() const
{
    QStringList lines;
    for (const auto &call : calls)
        if (call.channel == QLatin1String("event")) lines << call.method + QLatin1Char(' ') + call.argument.toString();
    return lines;
}

bool FlowTest::startSandbox()
{
    sandbox = std::make_unique<SandboxFixture>();
    if (!sandbox->isRunning()) qWarning("%s", qPrintable(sandbox->error()));
    return sandbox->isRunning();
}

void FlowTest::newModule()
{
    module.reset();   // one context at a time
    TestContext::Setup setup;
    if (sandbox) setup.settingsFiles << sandbox->settingsPath();
    setup.settingsFiles << extraSettings;
    module = std::make_unique<TestContext>(setup);
}

} // namespace ekyc::test
