// The registry of the scripted customers. The journeys live in one file per step they are
// about (journeys_*.cpp), each registering itself.
#include "journeys.h"

#include "demo_host.h"
#include "scripted_customer.h"

#include <QHash>
#include <stdexcept>

namespace {

// Built on first use: the registrations are static objects in several files, whose order of
// construction is not fixed.
QHash<QString, Journey> &registry()
{
    static QHash<QString, Journey> all;
    return all;
}

} // namespace

JourneyRegistration::JourneyRegistration(std::initializer_list<std::pair<QString, Journey>> journeys)
{
    for (const auto &[name, journey] : journeys) {
        // insert() would silently replace the earlier journey of that name.
        if (registry().contains(name)) throw std::logic_error("two journeys named " + name.toStdString());
        registry().insert(name, journey);
    }
}

QStringList journeyNames()
{
    QStringList names = registry().keys();
    // QHash keeps no order, so sorting gives the same list on each run.
    names.sort();
    return names;
}

QCoro::Task<int> runJourney(QString name, JourneyContext context)
{
    const auto it = registry().constFind(name);
    if (it == registry().constEnd()) {
        journeyLine(QStringLiteral("RESULT unknown journey %1 (known: %2)").arg(name, journeyNames().join(", ")));
        co_return 2;
    }
    try {
        // Awaited inside the try, so that an exception thrown after the journey has suspended
        // still becomes exit code 1.
        co_return co_await (*it)(context);
    } catch (const std::exception &error) {
        context.customer.screenshot(QStringLiteral("failure"));
        journeyLine(QStringLiteral("RESULT failed: ") + QString::fromUtf8(error.what()));
        co_return 1;
    }
}
