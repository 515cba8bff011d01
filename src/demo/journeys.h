#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

class DemoHost;
class ScriptedCustomer;

struct JourneyContext {
    DemoHost &host;
    ScriptedCustomer &customer;
    QString config;   // the configuration JSON sent with "set_config"
};

// The scripted customers. Each returns the process exit code and prints its journey.
QStringList journeyNames();
QCoro::Task<int> runJourney(QString name, JourneyContext context);
