/*
 * Takes a customer to a step-four screen and then works the form there. resumeAtStepFour()
 * prepares the sandbox first and only then lets the customer type, while the other helpers act on
 * items of the screen that is already open. Taps on form fields go through scrollTo(), since a
 * field may lie outside the visible part of the page. Lists and toasts change some time after an
 * action, so pick() and expectToast() poll for the expected text before they check it.
 */
#include "form_support.h"

#include "journey_support.h"
#include "scripted_customer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

const QString kSpecimenPid = QStringLiteral("001090012345");
const QString kStepFourPhone = QStringLiteral("0912345678");

QCoro::Task<void> resumeAtStepFour(JourneyContext context, SandboxAdmin &admin, QString lastStep, QString route,
                                   QString screen, QJsonObject scenario, QJsonObject fault)
{
    ScriptedCustomer &customer = context.customer;
    const QJsonObject lead{{QStringLiteral("pid"), kSpecimenPid}, {QStringLiteral("phone"), kStepFourPhone},
                           {QStringLiteral("lastStep"), lastStep}};
    co_await startFresh(context, &admin, QStringLiteral("session"), lead);
    // The caller's other codes stay in the scenario, but a "register" code of its own is
    // overwritten by LEAD-03, which the resume depends on.
    QJsonObject codes = scenario.value(QStringLiteral("codes")).toObject();
    codes.insert(QStringLiteral("register"), QStringLiteral("LEAD-03"));
    scenario.insert(QStringLiteral("codes"), codes);
    // Posted before the identity is entered, because the reply to the registration already depends
    // on it.
    co_await admin.call("POST", QStringLiteral("scenario"), scenario);
    if (!fault.isEmpty()) co_await admin.call("POST", QStringLiteral("faults"), fault);
    co_await admin.call(QByteArrayLiteral("DELETE"), QStringLiteral("requests"));
    co_await enterIdentity(customer, kStepFourPhone, kSpecimenPid, QString());
    co_await customer.waitForRoute(QStringLiteral("/step_two"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("declineLink")));
    co_await customer.waitForRoute(route);
    co_await customer.waitForItem(screen);
}

QCoro::Task<void> forceCode(SandboxAdmin &admin, QString operation, QJsonValue code)
{
    // LEAD-03 goes along with the new code so that the resumed registration stays in force. If
    // `operation` is itself "register", the later pair replaces the first.
    const QJsonObject codes{{QStringLiteral("register"), QStringLiteral("LEAD-03")}, {operation, code}};
    const QJsonObject patch{{QStringLiteral("codes"), codes}};
    co_await admin.call("POST", QStringLiteral("scenario"), patch);
}

void scrollTo(ScriptedCustomer &, QQuickItem *item)
{
    // Climbs to the nearest ancestor with a contentY property, which is how a Flickable is
    // recognised. With a null item or no such ancestor nothing is scrolled.
    QQuickItem *page = item ? item->parentItem() : nullptr;
    while (page && !page->property("contentY").isValid()) page = page->parentItem();
    if (page) {
        auto *content = page->property("contentItem").value<QQuickItem *>();
        // Measured in the content's own coordinates, so the result does not depend on how far the
        // page is scrolled now.
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
        // Content shorter than the page would give a negative limit. Zero keeps the bounds of the
        // clamp below in order.
        const qreal bottom = std::max(0.0, page->property("contentHeight").toReal() - page->height());
        // Puts the item a third of the way down where the content allows it. With a page 600 high
        // and content of 2000, an item at 900 gives 700, one at 100 gives 0 instead of -100, and
        // one at 1900 gives 1400 instead of 1700.
        page->setProperty("contentY", std::clamp(top - page->height() / 3, 0.0, bottom));
    }
}

void tapInView(ScriptedCustomer &customer, QQuickItem *item)
{
    scrollTo(customer, item);
    customer.tap(item);
}

void clearByKeys(ScriptedCustomer &customer, QQuickItem *input)
{
    tapInView(customer, input);
    input->forceActiveFocus();
    // The events go to the window, which passes them to the item with active focus, so the focus
    // has to be set first. The order matters too: Backspace without the selection would remove a
    // single character.
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Backspace, Qt::NoModifier}}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QGuiApplication::sendEvent(input->window(), &press);
        QGuiApplication::sendEvent(input->window(), &release);
    }
}

QString boxValue(QQuickItem *section, const QString &box) { return textOf(descendant(descendant(section, box), QStringLiteral("value"))); }

QStringList placesShown(QQuickItem *section)
{
    return {boxValue(section, QStringLiteral("provinceBox")), boxValue(section, QStringLiteral("districtBox")),
            boxValue(section, QStringLiteral("wardBox"))};
}

QCoro::Task<void> pick(ScriptedCustomer &customer, QQuickItem *section, QString box, QString query, QString name)
{
    tapInView(customer, descendant(descendant(section, box), QStringLiteral("box")));
    QQuickItem *list = co_await customer.waitForItem(QStringLiteral("searchableList"));
    customer.type(co_await customer.waitForItem(QStringLiteral("searchField")), query);
    // the rows follow the query as soon as the list lays itself out again
    QQuickItem *first = nullptr;
    for (int waited = 0; waited < 5000; waited += 20) {
        // Looked up again in each round, since the list may replace its rows while it filters.
        first = descendant(list, QStringLiteral("entry0"));
        if (first && textOf(descendant(first, QStringLiteral("entryName"))) == name) break;
        co_await customer.pause(20);
    }
    co_await settle(customer);
    // The loop ends the same way on a match and on a timeout, so the name is compared once more
    // here.
    expect(first && textOf(descendant(first, QStringLiteral("entryName"))) == name,
           QStringLiteral("searching \"%1\" lists \"%2\" first").arg(query, name));
    shot(customer, QStringLiteral("search_") + box);
    customer.tap(first);
    // The list must be gone before the next step, or a following tap could land on it.
    co_await waitForGone(customer, QStringLiteral("searchableList"));
    co_await settle(customer);
}

void expectBody(const QJsonObject &body, const std::vector<std::pair<QString, QJsonValue>> &expected)
{
    for (const auto &[key, value] : expected)
        expect(body.value(key) == value, QStringLiteral("the submission sent %1 = %2").arg(key, value.toVariant().toString()));
    // The checks above cannot notice an extra key, but the count does. A missing key reads as
    // undefined, which also differs from an expected null.
    expect(body.size() == qsizetype(expected.size()), QStringLiteral("the submission sent %1 keys").arg(expected.size()));
}

QCoro::Task<void> expectToast(ScriptedCustomer &customer, QString text, QString shotName)
{
    QString shown;
    for (int waited = 0; waited < 5000 && shown != text; waited += 20) {
        shown = textOf(descendant(customer.findVisible(QStringLiteral("toastSheet")), QStringLiteral("toastText")));
        if (shown != text) co_await customer.pause(20);
    }
    // After a timeout the message shows the last text read, which may belong to an earlier toast.
    expect(shown == text, QStringLiteral("the toast says \"%1\" (shown: \"%2\")").arg(text, shown));
    shot(customer, shotName);
    co_await waitForGone(customer, QStringLiteral("toastSheet"));
}

