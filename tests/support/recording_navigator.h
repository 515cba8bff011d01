#pragma once
#include <QStringList>

#include "navigation/navigator.h"
#include "navigation/navigator_helper.h"

namespace ekyc::test {

// A navigator without views: it keeps the stack and writes down each change, together with the
// routing history as it stood at that moment.
class RecordingNavigator : public Navigator {
public:
    RecordingNavigator();   // with a first page, "/"

    // The NavigatorHelper whose routing history each change writes down.
    void watch(const NavigatorHelper &helper) { m_helper = &helper; }

    QStringList log;                        // "add /step_one", "replace …", "remove …"
    QList<QStringList> historyAtChange;     // the routing history when each change happened
    QList<QVariantMap> toastsOpened;        // every toast's properties as it opened, also those gone since
    QStringList toastsShown() const;        // their texts

    static QString describe(const Route &route);
    const Route &top() const { return entries().back(); }
    int overlayCount() const;

protected:
    void entryAdded(const Route &route, bool replacedTop) override;
    void entryRemoved(const Route &route) override;

private:
    QStringList history() const { return m_helper ? m_helper->routingHistory() : QStringList(); }
    const NavigatorHelper *m_helper = nullptr;
};

} // namespace ekyc::test
