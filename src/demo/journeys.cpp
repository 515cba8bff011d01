#include "journeys.h"

#include "clock.h"
#include "demo_host.h"
#include "scripted_customer.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

using Journey = std::function<QCoro::Task<int>(JourneyContext)>;

// ---- the sandbox's admin interface (its address comes from EKYC_SANDBOX_ADMIN) ----------------

class SandboxAdmin {
public:
    SandboxAdmin() : m_base(qEnvironmentVariable("EKYC_SANDBOX_ADMIN")) {}
    bool available() const { return !m_base.isEmpty(); }

    QCoro::Task<QJsonValue> call(QByteArray method, QString path, QJsonObject body = {})
    {
        if (!available()) throw std::runtime_error("EKYC_SANDBOX_ADMIN is not set: this journey needs the sandbox");
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const QByteArray payload = body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
        QNetworkReply *reply = m_manager.sendCustomRequest(request, method, payload);
        co_await qCoro(reply).waitForFinished(std::chrono::seconds(10));
        const QByteArray answer = reply->readAll();
        reply->deleteLater();
        const QJsonDocument document = QJsonDocument::fromJson(answer);
        co_return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    QCoro::Task<QString> otp()
    {
        const QJsonValue value = co_await call("GET", QStringLiteral("otp"));
        co_return value.toObject().value(QStringLiteral("otp")).toString();
    }
    // The paths of the account-opening requests received, in order, as sent ("POST //user-api/...").
    QCoro::Task<QStringList> requestLines()
    {
        const QJsonValue value = co_await call("GET", QStringLiteral("requests"));
        QStringList lines;
        for (const QJsonValue &entry : value.toArray()) {
            const QJsonObject request = entry.toObject();
            lines << request.value(QStringLiteral("method")).toString() + QLatin1Char(' ')
                         + request.value(QStringLiteral("target")).toString();
        }
        co_return lines;
    }
    QCoro::Task<QJsonObject> bodyOf(QString pathEnd, int nth = 0)
    {
        const QJsonValue value = co_await call("GET", QStringLiteral("requests"));
        int seen = 0;
        for (const QJsonValue &entry : value.toArray()) {
            const QJsonObject request = entry.toObject();
            if (!request.value(QStringLiteral("path")).toString().endsWith(pathEnd)) continue;
            if (seen++ < nth) continue;
            const QByteArray raw = QByteArray::fromBase64(request.value(QStringLiteral("bodyBase64")).toString().toLatin1());
            co_return QJsonDocument::fromJson(raw).object();
        }
        co_return QJsonObject();
    }

private:
    QString m_base;
    QNetworkAccessManager m_manager;
};

// A clock that runs faster than the wall clock, so that a customer who waits out the OTP
// countdown or a toast does so in a fraction of the time.
class FastClock : public ekyc::Clock {
public:
    explicit FastClock(int factor) : m_factor(factor) { m_start.start(); }
    qint64 nowMs() const override { return m_start.elapsed() * m_factor; }
    ekyc::TimerHandle schedule(int milliseconds, std::function<void()> callback) override
    {
        auto alive = std::make_shared<bool>(true);
        QTimer::singleShot(std::max(1, milliseconds / m_factor), [alive, callback = std::move(callback)] {
            if (!*alive) return;
            *alive = false;
            callback();
        });
        return ekyc::TimerHandle(alive);
    }

private:
    int m_factor;
    QElapsedTimer m_start;
};

// ---- what the customer sees ------------------------------------------------------------------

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
        if (child->isVisible() && child->objectName().startsWith(prefix)) return child;
        if (QQuickItem *found = descendantWithPrefix(child, prefix)) return found;
    }
    return nullptr;
}

QQuickItem *inputOf(QQuickItem *field)
{
    auto *input = field->property("inputField").value<QQuickItem *>();
    if (!input) throw std::runtime_error("the field " + field->objectName().toStdString() + " has no input");
    return input;
}

QString textOf(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

// A check of what the screen or the service shows; a failed one ends the journey.
void expect(bool holds, const QString &what)
{
    journeyLine(QStringLiteral("CHECK %1 %2").arg(holds ? QStringLiteral("ok  ") : QStringLiteral("FAIL"), what));
    if (!holds) throw std::runtime_error("check failed: " + what.toStdString());
}

void shot(ScriptedCustomer &customer, const QString &name)
{
    journeyLine(QStringLiteral("SCREENSHOT %1").arg(customer.screenshot(name)));
}

QCoro::Task<void> settle(ScriptedCustomer &customer) { co_await customer.pause(150); }

// Waits until the named item is gone from the screen.
QCoro::Task<void> waitForGone(ScriptedCustomer &customer, QString objectName, int timeoutMs = 15000)
{
    for (int waited = 0; customer.findVisible(objectName); waited += 20) {
        if (waited > timeoutMs) throw std::runtime_error(objectName.toStdString() + " did not go away");
        co_await customer.pause(20);
    }
}

QCoro::Task<void> configure(DemoHost *host, ScriptedCustomer *customer, QString config)
{
    shot(*customer, QStringLiteral("splash"));
    const bool accepted = co_await host->sendConfig(config);
    if (!accepted) throw std::runtime_error("the module refused the configuration");
    co_await customer->waitForRoute(QStringLiteral("/step_one"));
    co_await customer->waitForItem(QStringLiteral("stepOneScreen"));
    co_await customer->pause(150);
}

// Step one: the customer types the phone and ID numbers and presses "Tiếp tục".
QCoro::Task<void> enterIdentity(ScriptedCustomer &customer, QString phone, QString pid, QString shotName)
{
    customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("phoneField"))), phone);
    customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("idField"))), pid);
    co_await settle(customer);
    if (!shotName.isEmpty()) shot(customer, shotName);
    customer.tap(co_await customer.waitForItem(QStringLiteral("continueButton")));
}

QCoro::Task<void> typeOtp(ScriptedCustomer &customer, QString code)
{
    QQuickItem *input = co_await customer.waitForItem(QStringLiteral("otpInput"));
    QMetaObject::invokeMethod(input, "clear");
    customer.type(input, code);
    co_await settle(customer);
}

// ---- the journeys ----------------------------------------------------------------------------

// A new customer: phone and ID, the OTP read from the sandbox, a special number searched by its
// ending and reserved, then step three.
QCoro::Task<int> openAccount(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await configure(&context.host, &context.customer, context.config);
    shot(customer, QStringLiteral("step_one"));
    if (!admin.available()) {
        journeyLine(QStringLiteral("RESULT reached /step_one (no sandbox: the journey stops at step one)"));
        co_return 0;
    }
    co_await admin.call("POST", QStringLiteral("reset"));

    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QStringLiteral("step_one_filled"));
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    QQuickItem *confirm = co_await customer.waitForItem(QStringLiteral("confirmButton"));
    co_await settle(customer);
    shot(customer, QStringLiteral("otp"));
    expect(!confirm->property("isEnabled").toBool(), QStringLiteral("\"Tiếp tục\" is disabled before six digits"));
    const QString code = co_await admin.otp();
    expect(code.size() == 6, QStringLiteral("the sandbox sent a six-digit OTP"));
    co_await typeOtp(customer, code.left(5));
    expect(!confirm->property("isEnabled").toBool(), QStringLiteral("\"Tiếp tục\" stays disabled with five digits"));
    co_await typeOtp(customer, code);
    expect(confirm->property("isEnabled").toBool(), QStringLiteral("\"Tiếp tục\" is enabled with six digits"));
    shot(customer, QStringLiteral("otp_filled"));
    customer.tap(confirm);

    co_await customer.waitForRoute(QStringLiteral("/step_two"));
    co_await customer.waitForItem(QStringLiteral("stepTwoScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("feeDetailsButton")));
    co_await customer.waitForItem(QStringLiteral("feeDetailModal"));
    co_await settle(customer);
    shot(customer, QStringLiteral("fee_sheet"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("feeSheetClose")));
    co_await waitForGone(customer, QStringLiteral("feeDetailModal"));

    customer.tap(co_await customer.waitForItem(QStringLiteral("tailOptionRadio")));
    customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("tailField"))), QStringLiteral("68"));
    co_await settle(customer);
    QQuickItem *search = co_await customer.waitForItem(QStringLiteral("searchButton"));
    expect(search->property("text").toString() == QStringLiteral("Tìm kiếm"), QStringLiteral("the button reads \"Tìm kiếm\" for an ending"));
    customer.tap(search);
    QQuickItem *firstGroup = co_await customer.waitForItem(QStringLiteral("selectButton0"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two_numbers"));
    expect(firstGroup->property("label").toString() == QStringLiteral("TK 3 - 4 ký tự"), QStringLiteral("the first length group is \"TK 3 - 4 ký tự\""));
    customer.tap(co_await customer.waitForItem(QStringLiteral("selectButton2")));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two_group_5"));
    QQuickItem *list = co_await customer.waitForItem(QStringLiteral("accountList"));
    QQuickItem *choose = descendantWithPrefix(list, QStringLiteral("chooseButton_"));
    expect(choose != nullptr, QStringLiteral("the list offers a number"));
    const QString number = choose->objectName().mid(QStringLiteral("chooseButton_").size());
    expect(number.size() == 5 && number.endsWith(QStringLiteral("68")), QStringLiteral("group 5 lists five-digit numbers ending in 68: ") + number);
    QQuickItem *row = descendant(list, QStringLiteral("accountRow_") + number);
    QQuickItem *original = descendant(row, QStringLiteral("feeOrigional"));
    expect(original && original->property("font").value<QFont>().strikeOut(), QStringLiteral("the original fee is struck through: ") + textOf(original));
    customer.tap(choose);

    co_await customer.waitForRoute(QStringLiteral("/step_three"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_three"));

    const QStringList requests = co_await admin.requestLines();
    const QStringList expected = {
        QStringLiteral("POST /user-api/lead-auth/public/api/register"),
        QStringLiteral("POST //user-api/lead-auth/public/api/confirmOTP"),
        QStringLiteral("POST /user-api/lead-auth/private/api/search/special-account"),
        QStringLiteral("POST /user-api/lead-auth/private/api/select/special-account")};
    for (const QString &line : requests) journeyLine(QStringLiteral("SANDBOX received %1").arg(line));
    expect(requests == expected,
           QStringLiteral("the sandbox received register, confirmOTP (two slashes), search, select in that order"));
    const QJsonObject searchBody = co_await admin.bodyOf(QStringLiteral("search/special-account"));
    expect(searchBody == QJsonObject{{QStringLiteral("range"), QStringLiteral("3-6")}, {QStringLiteral("suffix"), QStringLiteral("68")},
                                     {QStringLiteral("isPhone"), false}},
           QStringLiteral("the search asked for range 3-6 and suffix 68"));
    const QJsonObject selectBody = co_await admin.bodyOf(QStringLiteral("select/special-account"));
    expect(selectBody.value(QStringLiteral("accountNumber")).toString() == number, QStringLiteral("the reserved number is the one tapped"));
    journeyLine(QStringLiteral("RESULT reached /step_three"));
    co_return 0;
}

// The ID number is known with another phone: the customer switches to the new phone.
QCoro::Task<int> phoneChange(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await admin.call("POST", QStringLiteral("reset"));
    QJsonObject earlier{{QStringLiteral("phone"), QStringLiteral("0987654321")}, {QStringLiteral("pid"), QStringLiteral("079201000123")},
                        {QStringLiteral("lastStep"), QStringLiteral("")}};
    co_await admin.call("POST", QStringLiteral("session"), earlier);
    co_await configure(&context.host, &context.customer, context.config);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("079201000123"), QString());
    QQuickItem *dialog = co_await customer.waitForItem(QStringLiteral("alertDialog"));
    co_await settle(customer);
    shot(customer, QStringLiteral("lead_02_dialog"));
    expect(descendant(dialog, QStringLiteral("alertTitle")) && textOf(descendant(dialog, QStringLiteral("alertTitle"))) == QStringLiteral("Thông báo"),
           QStringLiteral("the dialog is titled \"Thông báo\""));
    customer.tap(co_await customer.waitForItem(QStringLiteral("alertButton0")));   // "Sử dụng SĐT mới"
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    co_await customer.waitForItem(QStringLiteral("otpScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("otp_after_phone_change"));

    const QStringList requests = co_await admin.requestLines();
    for (const QString &line : requests) journeyLine(QStringLiteral("SANDBOX received %1").arg(line));
    expect(requests == QStringList({QStringLiteral("POST /user-api/lead-auth/public/api/register"),
                                    QStringLiteral("POST /user-api/lead-auth/public/api/update-phone")}),
           QStringLiteral("the sandbox received the registration, then the phone change"));
    const QJsonObject registration = co_await admin.bodyOf(QStringLiteral("public/api/register"));
    const QJsonObject change = co_await admin.bodyOf(QStringLiteral("public/api/update-phone"));
    expect(registration == change && change.value(QStringLiteral("phone")).toString() == QStringLiteral("0912345678"),
           QStringLiteral("the phone change carries the same body with the new phone"));
    journeyLine(QStringLiteral("RESULT reached /otp_step_one after the phone change"));
    co_return 0;
}

// A returning customer: the service resumes the registration without an OTP; after declining a
// special number the recorded step "3-3" leads on to step four point one.
QCoro::Task<int> returningCustomer(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await admin.call("POST", QStringLiteral("reset"));
    QJsonObject scenario{{QStringLiteral("codes"), QJsonObject{{QStringLiteral("register"), QStringLiteral("LEAD-03")}}},
                         {QStringLiteral("lastStep"), QStringLiteral("3-3")}};
    co_await admin.call("POST", QStringLiteral("scenario"), scenario);
    co_await configure(&context.host, &context.customer, context.config);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QString());
    co_await customer.waitForRoute(QStringLiteral("/step_two"));
    co_await customer.waitForItem(QStringLiteral("stepTwoScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two_resumed"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("declineLink")));
    co_await customer.waitForRoute(QStringLiteral("/step_four_point_one"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_four_point_one"));
    // step four point one then loads its data
    const QStringList requests = (co_await admin.requestLines()).mid(0, 2);
    expect(requests == QStringList({QStringLiteral("POST /user-api/lead-auth/public/api/register"),
                                    QStringLiteral("POST /user-api/lead-auth/private/api/un-selected/special-account")}),
           QStringLiteral("no OTP was asked for; the decline went out with the token"));
    journeyLine(QStringLiteral("RESULT reached /step_four_point_one by the recorded step 3-3"));
    co_return 0;
}

// Three resends are allowed; the fourth leaves the OTP screen with the limit toast.
QCoro::Task<int> resendLimit(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    static FastClock clock(20);   // the 30-second wait before each resend takes 1.5 s
    ekyc::Clock::install(&clock);
    co_await admin.call("POST", QStringLiteral("reset"));
    co_await configure(&context.host, &context.customer, context.config);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    QQuickItem *resend = co_await customer.waitForItem(QStringLiteral("resendButton"));
    QQuickItem *seconds = co_await customer.waitForItem(QStringLiteral("countdownSeconds"));
    for (int press = 1; press <= 4; ++press) {
        co_await customer.pause(1700);
        expect(customer.findVisible(QStringLiteral("otpScreen")) != nullptr, QStringLiteral("still on the OTP screen before press %1").arg(press));
        shot(customer, QStringLiteral("otp_resend_%1").arg(press));
        journeyLine(QStringLiteral("OTP countdown shows %1").arg(textOf(seconds).trimmed()));
        if (press == 4) ekyc::Clock::install(nullptr);   // the limit toast stays up for its real time
        customer.tap(resend);
        co_await settle(customer);
    }
    co_await waitForGone(customer, QStringLiteral("otpScreen"));
    co_await customer.waitForItem(QStringLiteral("stepOneScreen"));
    co_await customer.waitForItem(QStringLiteral("toastSheet"), 2000);
    shot(customer, QStringLiteral("resend_limit_toast"));
    const QStringList requests = co_await admin.requestLines();
    expect(requests.count(QStringLiteral("POST /user-api/lead-auth/public/api/register")) == 4,
           QStringLiteral("one registration and three resends reached the service; the fourth press sent nothing"));
    ekyc::Clock::install(nullptr);
    journeyLine(QStringLiteral("RESULT back on /step_one after the resend limit"));
    co_return 0;
}

// The customer asks for the OTP again and types the code that arrived last: the service accepts
// the session of the first registration, which the module keeps, and step two opens.
QCoro::Task<int> resendThenConfirm(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    const QString registerLine = QStringLiteral("POST /user-api/lead-auth/public/api/register");
    static FastClock clock(20);   // the 30-second wait before a resend takes 1.5 s
    ekyc::Clock::install(&clock);
    co_await admin.call("POST", QStringLiteral("reset"));
    co_await configure(&context.host, &context.customer, context.config);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090012345"), QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    QQuickItem *resend = co_await customer.waitForItem(QStringLiteral("resendButton"));
    co_await customer.pause(1700);
    shot(customer, QStringLiteral("otp_before_resend"));
    customer.tap(resend);
    for (int waited = 0; (co_await admin.requestLines()).count(registerLine) < 2; waited += 50) {
        if (waited > 10000) throw std::runtime_error("the resend did not reach the service");
        co_await customer.pause(50);
    }
    ekyc::Clock::install(nullptr);
    co_await typeOtp(customer, co_await admin.otp());
    shot(customer, QStringLiteral("otp_after_resend"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("confirmButton")));
    co_await customer.waitForRoute(QStringLiteral("/step_two"));
    co_await customer.waitForItem(QStringLiteral("stepTwoScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two_after_resend"));

    const QStringList requests = co_await admin.requestLines();
    for (const QString &line : requests) journeyLine(QStringLiteral("SANDBOX received %1").arg(line));
    expect(requests == QStringList({registerLine, registerLine, QStringLiteral("POST //user-api/lead-auth/public/api/confirmOTP")}),
           QStringLiteral("the sandbox received the registration, the resend and one confirmation"));
    // the sessions the service issued, from its recorded replies, against the one confirmed
    QStringList issued;
    for (const QJsonValue &entry : (co_await admin.call("GET", QStringLiteral("requests"))).toArray()) {
        const QJsonObject reply = QJsonDocument::fromJson(
            entry[QStringLiteral("reply")][QStringLiteral("body")].toString().toUtf8()).object();
        if (entry[QStringLiteral("path")].toString().endsWith(QStringLiteral("/register")))
            issued << reply[QStringLiteral("data")][QStringLiteral("sessionToConfirmed")].toString();
    }
    const QString confirmed = (co_await admin.bodyOf(QStringLiteral("public/api/confirmOTP")))
                                  .value(QStringLiteral("sessionToConfirmed")).toString();
    expect(issued.size() == 2 && issued[0] != issued[1] && confirmed == issued[0],
           QStringLiteral("the confirmation carried the first session, not the resend's"));
    journeyLine(QStringLiteral("RESULT reached /step_two after a resend"));
    co_return 0;
}

// Three wrong codes are allowed; the fourth returns the customer to step one.
QCoro::Task<int> wrongOtpLimit(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await admin.call("POST", QStringLiteral("reset"));
    co_await configure(&context.host, &context.customer, context.config);
    co_await enterIdentity(customer, QStringLiteral("0912345678"), QStringLiteral("001090001234"), QString());
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    const QString right = co_await admin.otp();
    const QString wrong = right == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    for (int attempt = 1; attempt <= 4; ++attempt) {
        co_await typeOtp(customer, wrong);
        QQuickItem *confirm = co_await customer.waitForItem(QStringLiteral("confirmButton"));
        customer.tap(confirm);
        for (int waited = 0; confirm->property("isLoading").toBool() || waited < 100; waited += 20) co_await customer.pause(20);
        shot(customer, QStringLiteral("wrong_otp_%1").arg(attempt));
        if (attempt < 4) co_await customer.pause(1300);   // the service's message goes away
    }
    co_await waitForGone(customer, QStringLiteral("otpScreen"), 10000);
    co_await customer.waitForItem(QStringLiteral("stepOneScreen"));
    co_await settle(customer);
    shot(customer, QStringLiteral("back_on_step_one"));
    const QStringList requests = co_await admin.requestLines();
    expect(requests.count(QStringLiteral("POST //user-api/lead-auth/public/api/confirmOTP")) == 4,
           QStringLiteral("four confirmations reached the service"));
    journeyLine(QStringLiteral("RESULT back on /step_one after four wrong codes"));
    co_return 0;
}

// What the customer sees on step one and step two: field errors, the counter, free numbers.
QCoro::Task<int> screens(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    co_await admin.call("POST", QStringLiteral("reset"));
    co_await configure(&context.host, &context.customer, context.config);
    QQuickItem *phone = co_await customer.waitForItem(QStringLiteral("phoneField"));
    expect(textOf(descendant(phone, QStringLiteral("counter"))) == QStringLiteral("Còn lại 10/10 số"), QStringLiteral("the empty counter"));
    co_await enterIdentity(customer, QStringLiteral("1912345678"), QStringLiteral("1234567890"), QString());
    co_await settle(customer);
    shot(customer, QStringLiteral("step_one_phone_error"));
    QQuickItem *phoneError = descendant(phone, QStringLiteral("errorLine"));
    expect(phoneError && phoneError->isVisible()
               && textOf(phoneError) == QStringLiteral("Định dạng số điện thoại không đúng, vui lòng thử lại."),
           QStringLiteral("the phone error under the field"));
    expect(textOf(descendant(phone, QStringLiteral("counter"))) == QStringLiteral("Còn lại 0/10 số"), QStringLiteral("the full counter"));
    QMetaObject::invokeMethod(inputOf(phone), "clear");
    customer.type(inputOf(phone), QStringLiteral("0912345678"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("continueButton")));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_one_id_error"));
    QQuickItem *idError = descendant(co_await customer.waitForItem(QStringLiteral("idField")), QStringLiteral("errorLine"));
    expect(idError && idError->isVisible() && textOf(idError) == QStringLiteral("Số CMND không đúng định dạng"),
           QStringLiteral("the ID error under the field"));
    expect(!phoneError->isVisible(), QStringLiteral("the phone error is gone"));
    expect((co_await admin.requestLines()).isEmpty(), QStringLiteral("no request while the form is wrong"));

    QQuickItem *id = co_await customer.waitForItem(QStringLiteral("idField"));
    QMetaObject::invokeMethod(inputOf(id), "clear");
    customer.type(inputOf(id), QStringLiteral("001090001234"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("continueButton")));
    co_await customer.waitForRoute(QStringLiteral("/otp_step_one"));
    QQuickItem *seconds = co_await customer.waitForItem(QStringLiteral("countdownSeconds"));
    expect(textOf(seconds).trimmed().toInt() >= 178, QStringLiteral("the countdown starts at 180: ") + textOf(seconds));
    QQuickItem *resend = co_await customer.waitForItem(QStringLiteral("resendButton"));
    expect(resend->property("color").value<QColor>() == QColor(0xFF6D767E), QStringLiteral("\"Gửi lại mã OTP\" is grey at first"));
    co_await typeOtp(customer, co_await admin.otp());
    customer.tap(co_await customer.waitForItem(QStringLiteral("confirmButton")));
    co_await customer.waitForRoute(QStringLiteral("/step_two"));
    co_await customer.waitForItem(QStringLiteral("stepTwoScreen"));
    QQuickItem *search = co_await customer.waitForItem(QStringLiteral("searchButton"));
    expect(textOf(search) == QStringLiteral("Tiếp tục"), QStringLiteral("the button reads \"Tiếp tục\" with the phone option"));
    customer.type(inputOf(co_await customer.waitForItem(QStringLiteral("tailField"))), QStringLiteral("6868686868686"));
    co_await settle(customer);
    QQuickItem *lengths = co_await customer.waitForItem(QStringLiteral("lengthDropDown"));
    expect(lengths->property("currentName").toString() == QStringLiteral("13 đến 15 số"), QStringLiteral("13 digits choose \"13 đến 15 số\""));
    customer.tap(search);
    co_await customer.waitForItem(QStringLiteral("selectButton0"));
    co_await settle(customer);
    shot(customer, QStringLiteral("step_two_free_numbers"));
    QQuickItem *list = co_await customer.waitForItem(QStringLiteral("accountList"));
    QQuickItem *fee = descendantWithPrefix(list, QStringLiteral("fee"));
    QQuickItem *original = descendant(list, QStringLiteral("feeOrigional"));
    expect(textOf(fee) == QStringLiteral("Miễn phí"), QStringLiteral("a free number shows \"Miễn phí\""));
    expect(textOf(original) == QStringLiteral("0 VND") && original->property("font").value<QFont>().strikeOut(),
           QStringLiteral("its original fee shows \"0 VND\" struck through"));
    journeyLine(QStringLiteral("RESULT reached the free numbers of step two"));
    co_return 0;
}

// A host that sends broken configurations first: the module refuses them and keeps waiting.
QCoro::Task<int> badConfiguration(JourneyContext context)
{
    for (const QString &bad : {QStringLiteral("{\"partner_code\": 7}"), QStringLiteral("[1, 2, 3]"), QStringLiteral("not json")}) {
        if (co_await context.host.sendConfig(bad)) {
            journeyLine(QStringLiteral("RESULT the module accepted a broken configuration: ") + bad);
            co_return 1;
        }
    }
    co_await context.customer.waitForItem(QStringLiteral("splashScreen"), 2000);
    co_await configure(&context.host, &context.customer, context.config);
    shot(context.customer, QStringLiteral("step_one"));
    journeyLine(QStringLiteral("RESULT reached /step_one"));
    co_return 0;
}

const QHash<QString, Journey> &journeys()
{
    static const QHash<QString, Journey> all = {
        {QStringLiteral("open-account"), openAccount},
        {QStringLiteral("phone-change"), phoneChange},
        {QStringLiteral("returning-customer"), returningCustomer},
        {QStringLiteral("resend-limit"), resendLimit},
        {QStringLiteral("resend-then-confirm"), resendThenConfirm},
        {QStringLiteral("wrong-otp-limit"), wrongOtpLimit},
        {QStringLiteral("screens"), screens},
        {QStringLiteral("bad-configuration"), badConfiguration},
    };
    return all;
}

} // namespace

QStringList journeyNames()
{
    QStringList names = journeys().keys();
    names.sort();
    return names;
}

QCoro::Task<int> runJourney(QString name, JourneyContext context)
{
    const auto it = journeys().constFind(name);
    if (it == journeys().constEnd()) {
        journeyLine(QStringLiteral("RESULT unknown journey %1 (known: %2)").arg(name, journeyNames().join(", ")));
        co_return 2;
    }
    try {
        co_return co_await (*it)(context);
    } catch (const std::exception &error) {
        context.customer.screenshot(QStringLiteral("failure"));
        journeyLine(QStringLiteral("RESULT failed: ") + QString::fromUtf8(error.what()));
        co_return 1;
    }
}
