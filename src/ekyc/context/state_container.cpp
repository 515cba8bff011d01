#include "context/state_container.h"

#include <QQmlEngine>
#include <stdexcept>

namespace ekyc {

StateContainer &StateContainer::shared()
{
    static StateContainer *container = new StateContainer;
    return *container;
}

void StateContainer::registerFactory(std::type_index type, const QString &name,
                                     std::function<std::unique_ptr<QObject>()> factory)
{
    if (m_entries.count(type)) return;   // registered once for the module's lifetime
    m_order.push_back(type);
    m_entries.emplace(type, Entry{name, std::move(factory), nullptr});
}

QObject &StateContainer::holder(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw std::logic_error(std::string("state holder not registered: ") + type.name());
    if (!it->second.instance) {
        it->second.instance = it->second.factory();
        QJSEngine::setObjectOwnership(it->second.instance.get(), QJSEngine::CppOwnership);
    }
    return *it->second.instance;
}

QStringList StateContainer::registrationOrder() const
{
    QStringList names;
    for (const auto &type : m_order) names << m_entries.at(type).name;
    return names;
}

bool StateContainer::isCreated(const std::type_index &type) const
{
    const auto it = m_entries.find(type);
    return it != m_entries.end() && it->second.instance;
}

void StateContainer::clear()
{
    m_order.clear();
    m_entries.clear();
}

} // namespace ekyc
