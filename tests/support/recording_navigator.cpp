/*
 * Turns the navigator's add and remove callbacks into text that a test can compare. Each callback
 * appends to log and historyAtChange together, so the same index in both lists means the same
 * change.
 */
#include "recording_navigator.h"

namespace ekyc::test {

RecordingNavigator::RecordingNavigator()
{
    Route first;
    first.name = QStringLiteral("/");
    first.requestedName = QStringLiteral("/");
    push(first);
    // Drops whatever pushing the first page recorded, so a test's own first change is at index 0.
    log.clear();
    historyAtChange.clear();
}

QString RecordingNavigator::describe(const Route &route)
{
    if (route.kind == Route::Kind::overlay) return QStringLiteral("overlay ") + route.component.fileName();
    return route.name ? *route.name : QStringLiteral("(unnamed) ") + route.component.fileName();
}

int RecordingNavigator::overlayCount() const
{
    return int(std::count_if(entries().begin(), entries().end(),
                             [](const Route &r) { return r.kind == Route::Kind::overlay; }));
}

QStringList RecordingNavigator::toastsShown() const
{
    QStringList texts;
    for (const QVariantMap &toast : toastsOpened) texts << toast.value(QStringLiteral("message")).toString();
    return texts;
}

void RecordingNavigator::entryAdded(const Route &route, bool replacedTop)
{
    log << (replacedTop ? QStringLiteral("replace ") : QStringLiteral("add ")) + describe(route);
    historyAtChange << history();
    // Toasts are recognised by component file name alone; copying their properties here lets them
    // outlive the entry's removal.
    if (route.component.fileName() == QLatin1String("ToastSheet.qml")) toastsOpened << route.properties;
}

void RecordingNavigator::entryRemoved(const Route &route)
{
    log << QStringLiteral("remove ") + describe(route);
    historyAtChange << history();
}

} // namespace ekyc::test
