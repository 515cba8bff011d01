/*
 * Keeps one stack of pages and overlays and reports changes to the adapter through entryAdded()
 * and entryRemoved(). An entry's onPopped runs last, when stack and views already agree, because
 * it may navigate again.
 */
#include "navigation/navigator.h"

#include <algorithm>

namespace ekyc {

void Navigator::push(Route route)
{
    // Ids count up from 1 and are not reused, so a late removeOverlay() for a closed entry cannot
    // hit a newer one.
    route.id = ++m_nextId;
    m_entries.push_back(std::move(route));
    entryAdded(m_entries.back(), false);
}

void Navigator::pushReplacement(Route route)
{
    if (m_entries.empty()) {
        push(std::move(route));
        return;
    }
    route.id = ++m_nextId;
    Route old = std::move(m_entries.back());
    m_entries.back() = std::move(route);
    // A page replacing a page swaps in place; any other mix is a removal then an addition.
    const bool inPlace = old.kind == Route::Kind::page && m_entries.back().kind == Route::Kind::page;
    if (!inPlace) {
        // The new entry is set aside so that the adapter hears of the removal while neither entry
        // is on the stack.
        Route added = std::move(m_entries.back());
        m_entries.pop_back();
        entryRemoved(old);
        m_entries.push_back(std::move(added));
    }
    entryAdded(m_entries.back(), inPlace);
    if (old.onPopped) old.onPopped(QVariant());
}

Route Navigator::takeTop()
{
    Route top = std::move(m_entries.back());
    m_entries.pop_back();
    entryRemoved(top);
    return top;
}

bool Navigator::pop(const QVariant &result)
{
    if (m_entries.size() <= 1) return false;
    Route top = takeTop();
    if (top.onPopped) top.onPopped(result);
    return true;
}

bool Navigator::removeOverlay(int id, const QVariant &result)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const Route &r) { return r.id == id; });
    if (found == m_entries.end() || found->kind != Route::Kind::overlay) return false;
    // On top, it follows pop()'s rule: the only entry left stays and the answer is false.
    if (std::next(found) == m_entries.end()) return pop(result);
    Route gone = std::move(*found);
    m_entries.erase(found);
    entryRemoved(gone);
    if (gone.onPopped) gone.onPopped(result);
    return true;
}

// Each step is a full pop(), so onPopped runs for each entry with an empty result. Entries without
// a name never match.
void Navigator::popUntil(const QString &name)
{
    while (m_entries.size() > 1 && m_entries.back().name != name) pop();
}

void Navigator::pushAndRemoveUntil(Route route, const QString &untilName)
{
    popUntil(untilName);
    push(std::move(route));
}

std::optional<QString> Navigator::topName() const
{
    if (m_entries.empty()) return std::nullopt;
    return m_entries.back().name;
}

} // namespace ekyc
