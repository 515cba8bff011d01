#pragma once
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace ekyc {

// One entry of the navigation stack: a screen (page) or something drawn over the pages
// (a dialog, a sheet, a toast). Routes built by the generator carry no name and no arguments.
struct Route {
    enum class Kind { page, overlay };
    Kind kind = Kind::page;
    int id = 0;                                      // given by the navigator when the entry is added
    std::optional<QString> name;
    // The name it was opened by, also for a generated route (which has no name): what the page
    // stack and the host's journey show, never what popUntil looks for.
    QString requestedName;
    QVariant arguments;
    QUrl component;
    QVariantMap properties;                          // initial properties of the QML item
    std::function<void(const QVariant &)> onPopped;  // runs when the entry leaves the stack
};

// The navigation stack. Overlays sit on top of the pages; pop() removes the topmost entry, so
// a toast's automatic close pops whatever was opened last.
class Navigator {
public:
    virtual ~Navigator() = default;

    void push(Route route);
    void pushReplacement(Route route);
    // Removes the top entry; false (and nothing changes) when only the first page is left.
    bool pop(const QVariant &result = {});
    // Closes the overlay with this id wherever it is in the stack (a toast under a dialog opened
    // later); false when it is no longer there. Pages are only ever popped from the top.
    bool removeOverlay(int id, const QVariant &result = {});
    // The id the entry pushed last was given.
    int lastId() const { return m_nextId; }
    // Pops entries until the top one is named `name`; stops at the first page.
    void popUntil(const QString &name);
    // popUntil(untilName), then push(route): one move from the customer's point of view.
    void pushAndRemoveUntil(Route route, const QString &untilName);

    int depth() const { return int(m_entries.size()); }
    const std::vector<Route> &entries() const { return m_entries; }
    std::optional<QString> topName() const;

protected:
    // Told after the stack changed, so an adapter can move its views.
    virtual void entryAdded(const Route &route, bool replacedTop) = 0;
    virtual void entryRemoved(const Route &route) = 0;

private:
    Route takeTop();
    std::vector<Route> m_entries;
    int m_nextId = 0;
};

} // namespace ekyc
