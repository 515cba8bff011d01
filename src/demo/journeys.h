#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

class DemoHost;
class ScriptedCustomer;
class SpeedClock;
namespace ekyc {
class ModuleContext;
}

struct JourneyContext {
    DemoHost &host;
    ScriptedCustomer &customer;
    QString config;      // the configuration JSON sent with "set_config"
    SpeedClock &clock;   // the module's clock, which a journey may speed up
    ekyc::ModuleContext &module;   // the running module (its simulated camera, for the scene's turns)
};

// A scripted customer: returns the process exit code and prints its journey.
using Journey = std::function<QCoro::Task<int>(JourneyContext)>;

// Each journey file registers its journeys with one line:
//   static const JourneyRegistration registered{{"name", function}, ...};
struct JourneyRegistration {
    JourneyRegistration(std::initializer_list<std::pair<QString, Journey>> journeys);
};

QStringList journeyNames();
QCoro::Task<int> runJourney(QString name, JourneyContext context);
