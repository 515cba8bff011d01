// What a customer does on step 4.2's form, shared by the step 4.2 journeys and the fault matrix.
#include "step_four_two_form.h"

#include "form_support.h"
#include "journey_support.h"
#include "scripted_customer.h"

#include <QQuickItem>
#include <stdexcept>

const QString kEmail = QStringLiteral("an.nguyen@mail.com.vn");

// Waits until the screen has its data ("Tiếp tục" enabled) and the overlay is gone.
QCoro::Task<void> waitLoaded(ScriptedCustomer &customer)
{
    QQuickItem *next = co_await customer.waitForItem(QStringLiteral("continueButton"));
    for (int waited = 0; !next->property("isEnabled").toBool(); waited += 20) {
        if (waited > 15000) throw std::runtime_error("step 4.2 did not load");
        co_await customer.pause(20);
    }
    co_await waitForLoaded(customer);
}

// Taps the button at `index` of a row of check buttons.
QCoro::Task<void> check(ScriptedCustomer &customer, QString buttons, int index)
{
    QQuickItem *row = co_await customer.waitForItem(buttons);
    QQuickItem *button = descendant(row, QStringLiteral("checkedButton%1").arg(index));
    expect(button != nullptr, buttons + QStringLiteral(" has a button ") + QString::number(index));
    tapInView(customer, button);
    co_await settle(customer);
}

// Types into a titled field (after scrolling to it) and leaves it by tapping the screen's title.
QCoro::Task<void> fill(ScriptedCustomer &customer, QString field, QString text)
{
    QQuickItem *input = inputOf(co_await customer.waitForItem(field));
    scrollTo(customer, input);
    customer.type(input, text);
    customer.tap(co_await customer.waitForItem(QStringLiteral("screenTitle")));
    co_await settle(customer);
}

// The branch of the specimen card's district, chosen in the branch section on screen.
QCoro::Task<Branch> chooseBranch(ScriptedCustomer &customer)
{
    QQuickItem *section = co_await customer.waitForItem(QStringLiteral("branchSection"));
    co_await pick(customer, section, QStringLiteral("provinceBox"), QStringLiteral("ha noi"), QStringLiteral("Hà Nội"));
    co_await pick(customer, section, QStringLiteral("districtBox"), QStringLiteral("minh hoa"), QStringLiteral("Quận Minh Họa"));
    Branch branch;
    co_await pick(customer, section, QStringLiteral("branchBox"), QStringLiteral("minh"), branch.name);
    branch.address = textOf(descendant(section, QStringLiteral("branchAddress")));
    expect(!branch.address.isEmpty(), QStringLiteral("the branch's address is shown"));
    co_return branch;
}
