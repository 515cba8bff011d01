#pragma once
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ekyc {

// The app-wide state container: one state holder per step, registered at start-up in a fixed
// order, created the first time something asks for it and kept for the module's lifetime.
class StateContainer {
public:
    static StateContainer &shared();

    template <class T> void registerHolder(const QString &name)
    {
        registerFactory(typeid(T), name, [] { return std::unique_ptr<QObject>(new T); });
    }
    template <class T> T &get() { return static_cast<T &>(holder(typeid(T))); }

    QStringList registrationOrder() const;
    bool isCreated(const std::type_index &type) const;
    // Drops every registration and holder, for tests.
    void clear();

private:
    struct Entry {
        QString name;
        std::function<std::unique_ptr<QObject>()> factory;
        std::unique_ptr<QObject> instance;
    };
    void registerFactory(std::type_index type, const QString &name, std::function<std::unique_ptr<QObject>()> factory);
    QObject &holder(std::type_index type);

    std::vector<std::type_index> m_order;
    std::unordered_map<std::type_index, Entry> m_entries;
};

// Registers the module's state holders in their fixed order.
void registerStateHolders(StateContainer &container);

} // namespace ekyc
