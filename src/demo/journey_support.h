#pragma once
// What the scripted customers share: the sandbox's admin interface, and the moves and checks of
// a customer on the real screens.
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>

#include "journeys.h"

class DemoHost;
class QQuickItem;
class ScriptedCustomer;

// The sandbox's admin interface (its address comes from EKYC_SANDBOX_ADMIN).
class SandboxAdmin {
public:
    SandboxAdmin() : m_base(qEnvironmentVariable("EKYC_SANDBOX_ADMIN")) {}
    bool available() const { return !m_base.isEmpty(); }

    QCoro::Task<QJsonValue> call(QByteArray method, QString path, QJsonObject body = {});
    QCoro::Task<QString> otp();
    // The paths of the account-opening requests received, in order, as sent ("POST //user-api/...").
    QCoro::Task<QStringList> requestLines();
    // requestLines(), each also printed as "SANDBOX received ...".
    QCoro::Task<QStringList> printedRequestLines();
    QCoro::Task<QJsonObject> bodyOf(QString pathEnd, int nth = 0);

private:
    QString m_base;
    QNetworkAccessManager m_manager;
};

// ---- what the customer sees

QQuickItem *descendant(QQuickItem *root, const QString &objectName);
QQuickItem *descendantWithPrefix(QQuickItem *root, const QString &prefix);
QQuickItem *inputOf(QQuickItem *field);
QString textOf(QQuickItem *item);
// Taps the middle of the link to `target` inside a text of links.
void tapLink(QQuickItem *text, const QString &target);

// A check of what the screen or the service shows; a failed one ends the journey.
void expect(bool holds, const QString &what);
void shot(ScriptedCustomer &customer, const QString &name);
QCoro::Task<void> settle(ScriptedCustomer &customer);
// Waits for the route and its screen's item, lets the screen settle and takes the shot.
QCoro::Task<void> arrive(ScriptedCustomer &customer, QString route, QString screen, QString shotName);
// Waits until the named item is gone from the screen.
QCoro::Task<void> waitForGone(ScriptedCustomer &customer, QString objectName, int timeoutMs = 15000);
// Waits until a screen's first load behind the loading overlay is done and its fields have taken
// the loaded texts (they copy them one event-loop turn after the holder changes).
QCoro::Task<void> waitForLoaded(ScriptedCustomer &customer, int timeoutMs = 20000);

// ---- what the customer does

// The host configures the module; the customer waits for step one.
QCoro::Task<void> configure(DemoHost *host, ScriptedCustomer *customer, QString config);
// A fresh sandbox (reset, then `setupBody` posted to `setupPath` when one is given: a scenario or
// an earlier session), then configure().
QCoro::Task<void> startFresh(JourneyContext context, SandboxAdmin *admin, QString setupPath = {}, QJsonObject setupBody = {});
// Step one: the customer types the phone and ID numbers and presses "Tiếp tục".
QCoro::Task<void> enterIdentity(ScriptedCustomer &customer, QString phone, QString pid, QString shotName);
QCoro::Task<void> typeOtp(ScriptedCustomer &customer, QString code);
// A six-digit code other than `right`.
QString wrongCode(const QString &right);
// On an OTP screen: the code typed, "Tiếp tục" pressed, its reply awaited, and the shot.
QCoro::Task<void> confirmCode(ScriptedCustomer &customer, QString code, QString shotName);
// Step three from its introduction: both sides of the ID card captured and confirmed, up to the
// liveness instructions.
QCoro::Task<void> throughStepThree(ScriptedCustomer &customer);
// A returning customer whose recorded step is "2", on step three's introduction (step two
// declined); the ID number is the simulated camera's card's.
QCoro::Task<void> resumeAtStepThree(JourneyContext &context, SandboxAdmin &admin);

// ---- the face video (journeys_liveness.cpp)

// The instruction screen, "Bắt đầu", a face accepted, the recording with its head-turn guidance,
// the upload, and step four; checks what the sandbox and the host received.
QCoro::Task<void> throughTheFaceVideo(JourneyContext context, SandboxAdmin *admin);

// ---- step 4.2 (journeys_step_four_two.cpp)

// From step 4.2 opening: the services chosen with the second card on offer, a virtual card,
// delivery to the address shown, a branch and a referrer, then sent; ends on the final
// confirmation's route with the submission checked key by key in the sandbox's record.
// `specialNumber`: the number reserved on step two, "" for an ordinary account.
// `checkPictures`: also wait for the card pictures (the "step-four-two" journeys do).
QCoro::Task<void> throughStepFourPointTwo(JourneyContext context, SandboxAdmin *admin, QString specialNumber = {},
                                          bool checkPictures = true);

// ---- the final steps (journeys_final_steps.cpp)

// From the final confirmation over step 4.2: the contract and back, the final OTP, the success
// screen and "Hoàn thành"; checks that the host's payload is the service's final reply.
QCoro::Task<void> confirmToHandOver(JourneyContext &context, SandboxAdmin &admin);
