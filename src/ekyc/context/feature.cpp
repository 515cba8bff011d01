/*
 * Collects a feature's routes, then copies routes and holder declarations into the module's shared
 * tables. Returning the feature itself lets declarations be chained.
 */
#include "context/feature.h"

#include "context/module_context.h"
#include "context/state_container.h"
#include "navigation/route_table.h"

namespace ekyc {

Feature &Feature::route(const QString &name, const QString &qmlFile)
{
    m_routes.push_back({name, qmlFile, false, {}});
    return *this;
}

Feature &Feature::generatedRoute(const QString &name, const QString &qmlFile, const QVariantMap &properties)
{
    m_routes.push_back({name, qmlFile, true, properties});
    return *this;
}

void installFeatures(ModuleContext &context, const std::vector<Feature> &features)
{
    for (const Feature &feature : features) {
        for (const RouteDeclaration &route : feature.routes()) context.routes().add(route);
        // Only the declaration is stored here; the holder is made when first asked for.
        for (const HolderDeclaration &holder : feature.holders()) context.holders().registerHolder(holder);
    }
}

} // namespace ekyc
