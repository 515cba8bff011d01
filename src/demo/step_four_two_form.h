#pragma once
// What a customer does on step 4.2's form: waiting for its data, the check buttons, the titled
// fields and the branch of the specimen card's district.
#include <QCoro/QCoroTask>
#include <QString>

class ScriptedCustomer;

// The e-mail the step 4.2 customers give.
extern const QString kEmail;

// The branch the specimen card's district has, as the branch section shows it.
struct Branch {
    QString code = QStringLiteral("VN1999");
    QString name = QStringLiteral("Tavrin Minh Họa");
    QString address;   // read from the section
};

// Waits until the screen has its data ("Tiếp tục" enabled) and the overlay is gone.
QCoro::Task<void> waitLoaded(ScriptedCustomer &customer);
// Taps the button at `index` of a row of check buttons.
QCoro::Task<void> check(ScriptedCustomer &customer, QString buttons, int index);
// Types into a titled field (after scrolling to it) and leaves it by tapping the screen's title.
QCoro::Task<void> fill(ScriptedCustomer &customer, QString field, QString text);
// The branch of the specimen card's district, chosen in the branch section on screen.
QCoro::Task<Branch> chooseBranch(ScriptedCustomer &customer);
