#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

class QObject;

namespace ekyc {

class ModuleContext;

// The fixed registration order of the app-wide state container. A feature names the place of
// each state holder it declares; the container keeps this order whatever the order of features.
enum class HolderOrder {
    splashScreen = 1,
    stepOne,
    otp,
    feeDetailModal,
    stepTwo,
    stepFour,
    stepThree,
    stepThreeLiveness,
    captureFrontId,
    captureBackId,
    captureLiveness,
};

// One state holder as a feature declares it: its place, its type, how it is made (the first
// time something asks for it) and the narrow interfaces through which other holders may read it.
struct HolderDeclaration {
    HolderOrder order;
    QString name;
    std::type_index type;
    std::function<std::unique_ptr<QObject>(ModuleContext &)> make;
    // the holder's own type and each interface -> the holder seen as that type
    std::vector<std::pair<std::type_index, std::function<void *(QObject &)>>> provides;
};

// One route as a feature declares it. A named route is reached by its name and carries the name
// and the navigation arguments; a generated route (the OTP screen's two modes) carries neither,
// only the fixed properties of its screen.
struct RouteDeclaration {
    QString name;
    QString qmlFile;                 // the screen, a QML file of the Ekyc module
    bool generated = false;
    QVariantMap properties;          // for generated routes: the screen's initial properties
};

// What a feature folder brings to the module: its routes and its state holders. Each feature
// folder defines `Feature <folder>_feature()` in <folder>/<folder>_feature.cpp, and
// src/ekyc/features.def names the folder.
class Feature {
public:
    explicit Feature(QString name) : m_name(std::move(name)) {}

    Feature &route(const QString &name, const QString &qmlFile);
    Feature &generatedRoute(const QString &name, const QString &qmlFile, const QVariantMap &properties);

    // Declares a state holder of type T, made by `make` with the module's context.
    template <class T> class HolderBuilder;
    template <class T> HolderBuilder<T> holder(HolderOrder order, std::function<std::unique_ptr<T>(ModuleContext &)> make);

    const QString &name() const { return m_name; }
    const std::vector<RouteDeclaration> &routes() const { return m_routes; }
    const std::vector<HolderDeclaration> &holders() const { return m_holders; }

private:
    QString m_name;
    std::vector<RouteDeclaration> m_routes;
    std::vector<HolderDeclaration> m_holders;
};

template <class T> class Feature::HolderBuilder {
public:
    HolderBuilder(Feature &feature, std::size_t index) : m_feature(feature), m_index(index) {}
    // Other holders may ask the container for I and get this holder.
    template <class I> HolderBuilder &provides()
    {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "a holder provides only interfaces it implements");
        m_feature.m_holders[m_index].provides.emplace_back(
            typeid(I), [](QObject &holder) -> void * { return static_cast<I *>(static_cast<T *>(&holder)); });
        return *this;
    }

private:
    Feature &m_feature;
    std::size_t m_index;
};

template <class T>
Feature::HolderBuilder<T> Feature::holder(HolderOrder order, std::function<std::unique_ptr<T>(ModuleContext &)> make)
{
    QString name = QString::fromLatin1(T::staticMetaObject.className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    m_holders.push_back({order, name, typeid(T),
                         [make = std::move(make)](ModuleContext &context) -> std::unique_ptr<QObject> {
                             return make(context);
                         },
                         {}});
    return HolderBuilder<T>(*this, m_holders.size() - 1).template provides<T>();
}

// Builds the module from its features: every route into the route table, every state holder
// into the state container (in the fixed order). Two features declaring one route or one holder
// place is a programming error and throws.
void installFeatures(ModuleContext &context, const std::vector<Feature> &features);

} // namespace ekyc
