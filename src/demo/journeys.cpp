#include "journeys.h"

#include "demo_host.h"
#include "scripted_customer.h"

#include <QHash>
#include <functional>

namespace {

using Journey = std::function<QCoro::Task<int>(JourneyContext)>;

// The host configures the module and the customer arrives at the start route.
QCoro::Task<int> openAccount(JourneyContext context)
{
    context.customer.screenshot(QStringLiteral("splash"));
    if (!co_await context.host.sendConfig(context.config)) co_return 1;
    co_await context.customer.waitForRoute(QStringLiteral("/step_one"));
    co_await context.customer.pause(100);
    const QString shot = context.customer.screenshot(QStringLiteral("step_one"));
    journeyLine(QStringLiteral("SCREENSHOT %1").arg(shot));
    journeyLine(QStringLiteral("RESULT reached /step_one"));
    co_return 0;
}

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
    co_return co_await openAccount(context);
}

const QHash<QString, Journey> &journeys()
{
    static const QHash<QString, Journey> all = {
        {QStringLiteral("open-account"), openAccount},
        {QStringLiteral("bad-configuration"), badConfiguration},
    };
    return all;
}

} // namespace

QStringList journeyNames()
{
    QStringList names = journeys().keys();
    names.sort();
    return names;
}

QCoro::Task<int> runJourney(QString name, JourneyContext context)
{
    const auto it = journeys().constFind(name);
    if (it == journeys().constEnd()) {
        journeyLine(QStringLiteral("RESULT unknown journey %1 (known: %2)").arg(name, journeyNames().join(", ")));
        co_return 2;
    }
    try {
        co_return co_await (*it)(context);
    } catch (const std::exception &error) {
        context.customer.screenshot(QStringLiteral("failure"));
        journeyLine(QStringLiteral("RESULT failed: ") + QString::fromUtf8(error.what()));
        co_return 1;
    }
}
