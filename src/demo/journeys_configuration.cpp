// The host's configuration: what the module accepts and refuses.
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

namespace {

// A host that sends broken configurations first: the module refuses them and keeps waiting.
QCoro::Task<int> badConfiguration(JourneyContext context)
{
    for (const QString &bad : {QStringLiteral("{\"partner_code\": 7}"), QStringLiteral("[1, 2, 3]"), QStringLiteral("not json")}) {
        if (co_await context.host.sendConfig(bad)) {
            journeyLine(QStringLiteral("RESULT the module accepted a broken configuration: ") + bad);
            co_return 1;
        }
    }
    co_await context.customer.waitForItem(QStringLiteral("splashScreen"), 2000);
    co_await configure(&context.host, &context.customer, context.config);
    shot(context.customer, QStringLiteral("step_one"));
    journeyLine(QStringLiteral("RESULT reached /step_one"));
    co_return 0;
}

static const JourneyRegistration registered{{QStringLiteral("bad-configuration"), badConfiguration}};

} // namespace
