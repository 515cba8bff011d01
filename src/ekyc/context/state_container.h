#pragma once
#include <QStringList>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "context/feature.h"

class QObject;

namespace ekyc {

class ModuleContext;

// Another state holder, reached through a narrow interface and made the first time it is used.
// Holders receive these in their constructors: two holders may read each other, and a holder is
// still made only when something first needs it.
template <class I> class HolderRef {
public:
    explicit HolderRef(std::function<I &()> resolve) : m_resolve(std::move(resolve)) {}
    I &get() const { return m_resolve(); }
    I *operator->() const { return &m_resolve(); }
    I &operator*() const { return m_resolve(); }

private:
    std::function<I &()> m_resolve;
};

// The app-wide state container: one state holder per step, registered in a fixed order (see
// HolderOrder), each made the first time something asks for it and kept until the module ends.
class StateContainer {
public:
    explicit StateContainer(ModuleContext &context) : m_context(context) {}
    ~StateContainer();
    StateContainer(const StateContainer &) = delete;
    StateContainer &operator=(const StateContainer &) = delete;

    // Takes its place in the fixed order; a second holder of the same type or place throws.
    void registerHolder(const HolderDeclaration &declaration);

    // The holder of type T, or the holder that provides the interface T.
    template <class T> T &get() { return *static_cast<T *>(resolve(typeid(T))); }
    template <class I> HolderRef<I> ref()
    {
        return HolderRef<I>([this]() -> I & { return get<I>(); });
    }

    // The holders' names in registration order.
    QStringList registrationOrder() const;
    bool isCreated(const std::type_index &type) const;

    // State holders keep their constructors private (QML would make a second one through a
    // public default constructor); the features make them through this.
    template <class T, class... Args> static std::unique_ptr<T> construct(Args &&...args)
    {
        return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    }

private:
    struct Entry {
        HolderDeclaration declaration;
        std::unique_ptr<QObject> instance;
    };
    void *resolve(const std::type_index &type);
    Entry &entryFor(const std::type_index &type, std::function<void *(QObject &)> *view);

    ModuleContext &m_context;
    std::vector<Entry> m_entries;   // in registration order
};

} // namespace ekyc
