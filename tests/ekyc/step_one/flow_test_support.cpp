#include "flow_test_support.h"

#include "helpers/app_config.h"
#include "helpers/app_data.h"
#include "context/state_container.h"
#include "helpers/toast_helper.h"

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

void resetModuleState()
{
    StateContainer::shared().clear();
    registerStateHolders(StateContainer::shared());
    AppData::shared().clearForTest();
    AppConfig::shared().resetForTest();
    ToastHelper::resetForTest();
}

} // namespace ekyc::test
