/*
 * Keeps state holders sorted by place and makes each on first request. registerHolder stores a
 * declaration; resolve finds it through entryFor, makes the instance if needed and returns it as
 * the requested type. Registration must come before the request, since an unknown type throws.
 */
#include "context/state_container.h"

#include <QJSEngine>
#include <QObject>
#include <algorithm>
#include <stdexcept>

namespace ekyc {

StateContainer::~StateContainer()
{
    // the last made goes first: a holder may still use those it was made with
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) it->instance.reset();
}

void StateContainer::registerHolder(const HolderDeclaration &declaration)
{
    for (const Entry &entry : m_entries) {
        if (entry.declaration.type == declaration.type || entry.declaration.order == declaration.order)
            throw std::logic_error("two state holders for one place: " + declaration.name.toStdString() + " and "
                                   + entry.declaration.name.toStdString());
    }
    // Inserts before the first later place: with 1 and 5 present, 3 goes between them.
    const auto place = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &entry) {
        return entry.declaration.order > declaration.order;
    });
    m_entries.insert(place, Entry{declaration, nullptr});
}

StateContainer::Entry &StateContainer::entryFor(const std::type_index &type, std::function<void *(QObject &)> *view)
{
    for (Entry &entry : m_entries) {
        // The holder's own type is in this list too, so one search serves both types and
        // interfaces.
        for (const auto &provided : entry.declaration.provides) {
            if (provided.first != type) continue;
            *view = provided.second;
            return entry;
        }
    }
    throw std::logic_error(std::string("no state holder registered for ") + type.name());
}

void *StateContainer::resolve(const std::type_index &type)
{
    std::function<void *(QObject &)> view;
    Entry &entry = entryFor(type, &view);
    if (!entry.instance) {
        entry.instance = entry.declaration.make(m_context);
        // The container owns the holder, so the QML engine must not delete it.
        QJSEngine::setObjectOwnership(entry.instance.get(), QJSEngine::CppOwnership);
    }
    // An interface may sit at another address than the QObject, hence the stored cast.
    return view(*entry.instance);
}

QStringList StateContainer::registrationOrder() const
{
    QStringList names;
    for (const Entry &entry : m_entries) names << entry.declaration.name;
    return names;
}

bool StateContainer::isCreated(const std::type_index &type) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &entry) {
        // Compares the holder's own type only, so an interface gives false; nothing is made.
        return entry.declaration.type == type && entry.instance;
    });
}

} // namespace ekyc
