#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>

#include "context/feature.h"
#include "context/module_context.h"

class QQmlApplicationEngine;
class QQmlNetworkAccessManagerFactory;
class QQuickWindow;

namespace ekyc {

// The running module: its context (everything the module shares), its window and QML engine.
// One at a time: destroying it ends everything it started, and a later start begins afresh.
class EkycModule : public QObject {
    Q_OBJECT
public:
    struct Options {
        ModuleContext::Options context;   // settings and platform services; empty ones are the real ones
        bool visible = true;
    };

    // Start-up: makes the context, lists the cameras, installs the features (routes and state
    // holders), builds the app and opens the splash route "/". Needs a QGuiApplication. A camera
    // error is logged and start goes on; any other failure ends the start with that error.
    static QCoro::Task<std::unique_ptr<EkycModule>> start(Options options);
    ~EkycModule() override;

    ModuleContext &context() const { return *m_context; }
    QQuickWindow *window() const;
    QQmlApplicationEngine &engine() const { return *m_engine; }

private:
    EkycModule() = default;
    // the engine goes first: its QML singletons are the context's objects, and it uses the factory
    std::unique_ptr<ModuleContext> m_context;
    std::unique_ptr<QQmlNetworkAccessManagerFactory> m_networkFactory;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

// The module's features, as src/ekyc/features.def names them.
std::vector<Feature> moduleFeatures();

} // namespace ekyc
