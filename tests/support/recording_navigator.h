#pragma once
#include <QStringList>

#include "navigation/navigator.h"
#include "navigation/navigator_helper.h"

namespace ekyc::test {

// A navigator without views: it keeps the stack and writes down each change, together with the
// routing history as it stood at that moment.
class RecordingNavigator : public Navigator {
public:
    RecordingNavigator();   // installs itself as the module's navigator, with a first page
    ~RecordingNavigator() override;

    QStringList log;                        // "add /step_one", "replace …", "remove …"
    QList<QStringList> historyAtChange;     // the routing history when each change happened

    static QString describe(const Route &route);
    const Route &top() const { return entries().back(); }
    int overlayCount() const;

protected:
    void entryAdded(const Route &route, bool replacedTop) override;
    void entryRemoved(const Route &route) override;
};

} // namespace ekyc::test
