#pragma once
// What the partner capture journeys share: a sandbox whose partner service takes tokens made for
// the run, the module opened on a partner route, and the host's "close_capture" texts.
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include "journeys.h"

class DemoHost;
class SandboxAdmin;
class ScriptedCustomer;
namespace ekyc {
class SimulatedCameraService;
}

// A fresh sandbox whose partner service takes tokens made for this run (and forces `codes`), the
// host answering "init_channel" with them, and the module configured on `route` in `language`.
// Returns the scenario posted (the run's tokens), which puts the service back after a fault.
QCoro::Task<QJsonObject> openPartnerRoute(JourneyContext context, SandboxAdmin *admin, QString route, QString language,
                                          QJsonObject codes = {});
// The host's "close_capture" number `index` (from 0), read as JSON; a failed check when missing.
QJsonObject captureAt(DemoHost &host, int index);
QCoro::Task<void> waitForCaptures(ScriptedCustomer &customer, DemoHost &host, int count);
// On the ID screen `screen` of `route`: the shot, the camera's start, and the capture control.
QCoro::Task<void> tapCapture(ScriptedCustomer &customer, QString route, QString screen, QString shotName);
// On the face video screen: waits until the guidance offers the record control (`recordText`).
QCoro::Task<void> waitForRecordControl(ScriptedCustomer &customer, QString recordText);
// Then takes the shot `shotName`, taps the record control and runs the recording's eight seconds
// fast until the host has had `captures` hand-overs.
QCoro::Task<void> recordFaceVideo(JourneyContext context, QString recordText, int captures, QString shotName);
// The module's cameras, which film the scene (a failed journey when they do not).
ekyc::SimulatedCameraService &simulatedCamera(JourneyContext &context);
