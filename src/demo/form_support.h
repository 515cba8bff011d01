#pragma once
// What a customer does on the long step-four forms: scrolling to a field, the searchable lists
// of the pickers, toasts, and the checks of a submission's body.
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "journeys.h"

class QQuickItem;
class SandboxAdmin;
class ScriptedCustomer;

// The specimen card's ID number, which the sandbox reads from every ID photo, and the phone the
// step-four customers register with.
extern const QString kSpecimenPid;
extern const QString kStepFourPhone;

// A customer whose recorded step is `lastStep`: step one resumes at once (LEAD-03), the customer
// declines a special number on step two and lands on `route`, whose screen item is `screen`.
// `scenario` is patched in on top (its `codes` next to the register code); `fault`, when given,
// is in place before the screen opens.
QCoro::Task<void> resumeAtStepFour(JourneyContext context, SandboxAdmin &admin, QString lastStep, QString route,
                                   QString screen, QJsonObject scenario = {}, QJsonObject fault = {});
// Forces one operation's reply code (null lifts it), the resumed registration's kept.
QCoro::Task<void> forceCode(SandboxAdmin &admin, QString operation, QJsonValue code);

// Scrolls the page that holds the item until the item is in sight.
void scrollTo(ScriptedCustomer &customer, QQuickItem *item);
void tapInView(ScriptedCustomer &customer, QQuickItem *item);
// The customer empties a text field with the keyboard (select all, delete).
void clearByKeys(ScriptedCustomer &customer, QQuickItem *input);
QString boxValue(QQuickItem *section, const QString &box);
// The province, district and ward boxes of an address section, as the customer reads them.
QStringList placesShown(QQuickItem *section);
// Opens the searchable list from a box, types the query and taps the entry named `name`.
QCoro::Task<void> pick(ScriptedCustomer &customer, QQuickItem *section, QString box, QString query, QString name);
// Compares a received body with the expected keys and values, one check per key.
void expectBody(const QJsonObject &body, const std::vector<std::pair<QString, QJsonValue>> &expected);
// Waits for the toast with this text on top (an earlier toast may still be going away), then for
// it to go: while it is up it takes the customer's taps.
QCoro::Task<void> expectToast(ScriptedCustomer &customer, QString text, QString shotName);
