/*
 * Moves a scripted customer through the real screens and reads back over HTTP what the sandbox
 * recorded. SandboxAdmin sends its requests through one function and turns the answers into a
 * code, printable lines or the JSON body of a chosen request. A move typically waits for an item
 * by name, acts on it, lets the screen settle and takes a shot, which also checks the screen.
 * Those screen checks only print their findings, while a failed expect() or an expired wait throws
 * and so ends the journey. The moves that wait are coroutines, so whatever they get by pointer or
 * reference must outlive them.
 */
#include "journey_support.h"

#include "accessibility_walk.h"
#include "demo_host.h"
#include "scripted_customer.h"
#include "text_layout_walk.h"

#include <QCoroNetworkReply>
#include <QFont>
#include <QJsonArray>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QQuickItem>
#include <stdexcept>

// The arguments are taken by value because the coroutine still needs them after it suspends. An
// empty or unparsable answer comes back as an empty object, which callers read as missing values.
QCoro::Task<QJsonValue> SandboxAdmin::call(QByteArray method, QString path, QJsonObject body)
{
    if (!available()) throw std::runtime_error("EKYC_SANDBOX_ADMIN is not set: this journey needs the sandbox");
    // The two parts are joined as they stand, so the base address has to end with the slash that
    // paths such as "otp" lack.
    QNetworkRequest request(QUrl(m_base + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // An empty object means no payload at all, not "{}".
    const QByteArray payload = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkReply *reply = m_manager.sendCustomRequest(request, method, payload);
    co_await qCoro(reply).waitForFinished(std::chrono::seconds(10));
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    // The record of requests is an array, the code an object; both shapes pass through the one
    // return type.
    co_return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QCoro::Task<QString> SandboxAdmin::otp()
{
    const QJsonValue value = co_await call("GET", QStringLiteral("otp"));
    co_return value.toObject().value(QStringLiteral("otp")).toString();
}

QCoro::Task<QStringList> SandboxAdmin::requestLines()
{
    const QJsonValue value = co_await call("GET", QStringLiteral("requests"));
    QStringList lines;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject request = entry.toObject();
        // a session token in the address (the contract's) is not the journey's to print
        QString target = request.value(QStringLiteral("target")).toString();
        // Group 1 keeps the separator and the key, and the value ends at the next "&":
        // "/a?token=abc&x=1" becomes "/a?token=<hidden>&x=1".
        target.replace(QRegularExpression(QStringLiteral("([?&]token=)[^&]*")), QStringLiteral("\\1<hidden>"));
        lines << request.value(QStringLiteral("method")).toString() + QLatin1Char(' ') + target;
    }
    co_return lines;
}

QCoro::Task<QStringList> SandboxAdmin::printedRequestLines()
{
    const QStringList lines = co_await requestLines();
    for (const QString &line : lines) journeyLine(QStringLiteral("SANDBOX received %1").arg(line));
    co_return lines;
}

// `nth` counts from 0 among the requests whose path ends with `pathEnd`, in recorded order. With
// fewer matches the result is an empty object.
QCoro::Task<QJsonObject> SandboxAdmin::bodyOf(QString pathEnd, int nth)
{
    const QJsonValue value = co_await call("GET", QStringLiteral("requests"));
    int seen = 0;
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject request = entry.toObject();
        if (!request.value(QStringLiteral("path")).toString().endsWith(pathEnd)) continue;
        // With nth = 1 the first match is skipped (0 < 1) and raises `seen` to 1; the second one
        // is decoded (1 < 1 fails).
        if (seen++ < nth) continue;
        const QByteArray raw = QByteArray::fromBase64(request.value(QStringLiteral("bodyBase64")).toString().toLatin1());
        co_return QJsonDocument::fromJson(raw).object();
    }
    co_return QJsonObject();
}

// Searches depth first: a child, then its whole subtree, then the next sibling. The root itself is
// not tested, and hidden items match too.
QQuickItem *descendant(QQuickItem *root, const QString &objectName)
{
    if (!root) return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == objectName) return child;
        if (QQuickItem *found = descendant(child, objectName)) return found;
    }
    return nullptr;
}

QQuickItem *descendantWithPrefix(QQuickItem *root, const QString &prefix)
{
    if (!root) return nullptr;
    for (QQuickItem *child : root->childItems()) {
        // isVisible() is also false for an item under a hidden parent, so nothing inside a hidden
        // subtree can match.
        if (child->isVisible() && child->objectName().startsWith(prefix)) return child;
        if (QQuickItem *found = descendantWithPrefix(child, prefix)) return found;
    }
    return nullptr;
}

// Throws instead of returning null, so callers can type into the result directly; `field` itself
// must not be null.
QQuickItem *inputOf(QQuickItem *field)
{
    auto *input = field->property("inputField").value<QQuickItem *>();
    if (!input) throw std::runtime_error("the field " + field->objectName().toStdString() + " has no input");
    return input;
}

// Null reads as an empty text, so a loop can poll for a text before its item exists.
QString textOf(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

void expect(bool holds, const QString &what)
{
    // Printed before the throw, so the log names the failed check as well as the passed ones.
    journeyLine(QStringLiteral("CHECK %1 %2").arg(holds ? QStringLiteral("ok  ") : QStringLiteral("FAIL"), what));
    if (!holds) throw std::runtime_error("check failed: " + what.toStdString());
}

namespace {

// Reports one walk's findings on a screen, then its check line. Reported, not thrown: the journey
// goes on so that one run lists every screen's findings.
void reportWalk(const QString &shotName, const QStringList &findings, const QString &tag, const QString &rule)
{
    for (const QString &finding : findings) journeyLine(QStringLiteral("%1 %2: %3").arg(tag, shotName, finding));
    journeyLine(QStringLiteral("CHECK %1 %2 on %3").arg(findings.isEmpty() ? QStringLiteral("ok  ") : QStringLiteral("FAIL"), rule, shotName));
}

} // namespace

namespace {

// A screen with the banner shows its logo (loaded, or still on its way): a logo that failed to
// load would leave an empty band above the step. Reported as the walks are (a journey against
// the sandbox fails on it; without the sandbox the default logo cannot load).
// The banner logos of the visible screen (the logo itself stays invisible until it has loaded).
void bannerLogos(QQuickItem *item, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        // A logo without a source is not collected, and hidden subtrees are not entered.
        if (child->objectName() == QLatin1String("logo") && !child->property("source").toUrl().isEmpty()) found << child;
        else if (child->isVisible()) bannerLogos(child, found);
    }
}

void checkBannerLogo(QQuickItem *screen, const QString &shotName)
{
    if (!screen) return;
    QList<QQuickItem *> logos;
    bannerLogos(screen, logos);
    // A screen without a banner logo gets no check line, neither ok nor FAIL.
    if (logos.isEmpty()) return;
    QStringList findings;
    for (QQuickItem *logo : std::as_const(logos)) {
        const int status = logo->property("status").toInt();   // Image: Null 0, Ready 1, Loading 2, Error 3
        // Loading passes because a shot may come before the picture arrives; Null and Error are
        // both findings.
        if (status != 1 && status != 2) findings << QStringLiteral("the logo did not load");
    }
    reportWalk(shotName, findings, QStringLiteral("BANNER"), QStringLiteral("the banner shows its logo"));
}

} // namespace

void shot(ScriptedCustomer &customer, const QString &name)
{
    journeyLine(QStringLiteral("SCREENSHOT %1").arg(customer.screenshot(name)));
    checkBannerLogo(customer.screen(), name);
    // The picture and the banner check come with every shot; the walks below, text layout
    // included, run only when accessibility checks are on.
    if (!customer.checksAccessibility()) return;
    QQuickItem *screen = customer.screen();
    reportWalk(name, unnamedControls(screen), QStringLiteral("A11Y"), QStringLiteral("every control has an accessible name"));
    reportWalk(name, unannouncedMessages(screen), QStringLiteral("A11Y"), QStringLiteral("every toast and error is announced"));
    if (customer.checksTextLayout())
        reportWalk(name, textLayoutFindings(screen, runningTheme(screen).property("fontBody").value<QFont>().pixelSize()),
                   QStringLiteral("LAYOUT"), QStringLiteral("every text fits and can be reached"));
    if (!customer.expectedNames().isEmpty())
        reportWalk(name, namesOutside(screen, customer.expectedNames()), QStringLiteral("A11Y"),
                   QStringLiteral("every accessible name is from the screen's text set"));
}

QCoro::Task<void> settle(ScriptedCustomer &customer) { co_await customer.pause(150); }

QCoro::Task<void> waitForGone(ScriptedCustomer &customer, QString objectName, int timeoutMs)
{
    // The item is looked up afresh each turn, so no pointer to a destroyed item is kept. One that
    // has not appeared yet counts as gone, and the wait ends at once.
    for (int waited = 0; customer.findVisible(objectName); waited += 20) {
        if (waited > timeoutMs) throw std::runtime_error(objectName.toStdString() + " did not go away");
        co_await customer.pause(20);
    }
}

QCoro::Task<void> waitForLoaded(ScriptedCustomer &customer, int timeoutMs)
{
    co_await waitForGone(customer, QStringLiteral("globalLoadingOverlay"), timeoutMs);
    co_await settle(customer);
}

QCoro::Task<void> configure(DemoHost *host, ScriptedCustomer *customer, QString config)
{
    // Taken before the configuration is sent, since accepting it moves the module on to step one.
    shot(*customer, QStringLiteral("splash"));
    const bool accepted = co_await host->sendConfig(config);
    if (!accepted) throw std::runtime_error("the module refused the configuration");
    co_await customer->waitForRoute(QStringLiteral("/step_one"));
    co_await customer->waitForItem(QStringLiteral("stepOneScreen"));
    co_await customer->pause(150);
}

QCoro::Task<void> arrive(ScriptedCustomer &customer, QString route, QString screen, QString shotName)
{
    co_await customer.waitForRoute(route);
    co_await customer.waitForItem(screen);
    co_await settle(customer);
    shot(customer, shotName);
}

QCoro::Task<void> startFresh(JourneyContext context, SandboxAdmin *admin, QString setupPath, QJsonObject setupBody)
{
    // The reset goes first so that the setup lands on a clean sandbox, and both precede the
    // configuration that starts the module's work.
    co_await admin->call("POST", QStringLiteral("reset"));
    if (!setupPath.isEmpty()) co_await admin->call("POST", setupPath, setupBody);
    co_await configure(&context.host, &context.customer, context.config);
}

QCoro::Task<void> enterIdentity(ScriptedCustomer &customer, QString phone, QString pid, QString shotName)
{
    customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("phoneField"))), phone);
    customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("idField"))), pid);
    co_await settle(customer);
    // An empty `shotName` skips the picture and its checks.
    if (!shotName.isEmpty()) shot(customer, shotName);
    customer.tap(co_await customer.waitForItem(QStringLiteral("continueButton")));
}

QCoro::Task<void> typeOtp(ScriptedCustomer &customer, QString code)
{
    QQuickItem *input = co_await customer.waitForItem(QStringLiteral("otpInput"));
    // Emptied first, so that digits left from a refused code do not mix with the new ones.
    QMetaObject::invokeMethod(input, "clear");
    customer.type(input, code);
    co_await settle(customer);
}

QString wrongCode(const QString &right)
{
    // Two candidates are enough: "123456" gives "000000", and only "000000" itself gives "111111".
    return right == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

QCoro::Task<void> confirmCode(ScriptedCustomer &customer, QString code, QString shotName)
{
    co_await typeOtp(customer, code);
    QQuickItem *confirm = co_await customer.waitForItem(QStringLiteral("confirmButton"));
    customer.tap(confirm);
    // Loading may begin a moment after the tap, so at least five pauses (100 ms) pass before an
    // idle button counts as answered; after that the loop lasts as long as the loading does.
    for (int waited = 0; confirm->property("isLoading").toBool() || waited < 100; waited += 20) co_await customer.pause(20);
    shot(customer, shotName);
}
