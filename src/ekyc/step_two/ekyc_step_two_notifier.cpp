/*
 * Holds the state of the account number choice and carries out its three outcomes: keeping the
 * phone number, reserving a special number or declining one. A search fills the account list and
 * one button per length group; the selected button's value then filters the rows shown. Most
 * setters end in notify(), which refreshes those rows before QML hears of the change. A successful
 * outcome sends its events and goes through navigateStep(), which clears the choice and opens the
 * screen that fits the recorded step. Each request has its own guard, set before the first
 * suspension, so a repeated tap starts nothing.
 */
#include "step_two/ekyc_step_two_notifier.h"

#include "apis/step_two_api.h"
#include "context/module_context.h"
#include "context/qml_singleton.h"
#include "helpers/console.h"
#include "helpers/event_helper.h"
#include "helpers/toast_helper.h"
#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"

namespace ekyc {
namespace {

const QString kNumberInput = QStringLiteral("REGISTER_ESODEP_NUMBER_INPUT");
const QString kNumberInputAdjust = QStringLiteral("REGISTER_ESODEP_NUMBER_INPUT_INS_ADJ");
const QString kAccountType = QStringLiteral("account_type");
const QString kAccountLength = QStringLiteral("account_length");

// One choice gives two events with the same length but their own account type: keeping the phone
// number sends "lucky_account" in the first and "Phonenumber" in the second, both with length
// "10".
void sendNumberEvents(EventHelper &events, const QString &type, const QString &adjustType, const QString &length)
{
    events.registerEvents(kNumberInput, {{kAccountType, type}, {kAccountLength, length}});
    events.registerEvents(kNumberInputAdjust, {{kAccountType, adjustType}, {kAccountLength, length}});
}

void printError(const char *where, const std::exception &error)
{
    console(QStringLiteral("%1: %2").arg(QLatin1String(where), QString::fromUtf8(error.what())));
}

} // namespace

EKycStepTwoNotifier::EKycStepTwoNotifier(ModuleContext &context, HolderRef<StepOneSession> stepOne)
    : m_context(context), m_stepOne(std::move(stepOne))
{
}

EKycStepTwoNotifier *EKycStepTwoNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<EKycStepTwoNotifier>();
}

// The keys index, name and tag are what QML reads, so renaming one here means changing the screen
// as well.
QVariantList EKycStepTwoNotifier::tailNumberTypesList() const
{
    QVariantList list;
    for (const auto &type : m_tailNumberTypes) {
        QVariantMap map;
        map.insert(QStringLiteral("index"), type.index);
        map.insert(QStringLiteral("name"), type.name);
        map.insert(QStringLiteral("tag"), type.tag);
        list.append(map);
    }
    return list;
}

QVariantList EKycStepTwoNotifier::selectButtonMaps() const
{
    QVariantList list;
    for (const auto &button : m_selectButtons) list.append(button.toMap());
    return list;
}

void EKycStepTwoNotifier::initTailNumberTypeDropDownButtonList()
{
    // Each index equals the entry's position, which onTailNumberChanged() and the lookup in
    // searchSpecialAccount() rely on. The tag is the text sent as the request's range, while the
    // name is only for display.
    m_tailNumberTypes = {
        {0, QStringLiteral("3 đến 6 số"), QStringLiteral("3-6")},
        {1, QStringLiteral("7 đến 9 số"), QStringLiteral("7-9")},
        {2, QStringLiteral("10 đến 12 số"), QStringLiteral("10-12")},
        {3, QStringLiteral("13 đến 15 số"), QStringLiteral("13-15")},
    };
    notify();
}

void EKycStepTwoNotifier::setSpecialNumberType(const QString &type)
{
    m_specialNumberType = type;
    notify();
}

void EKycStepTwoNotifier::onTailNumberChanged(const QString &text)
{
    // This setter is silent; setSelectedTailNumberType() below notifies once for both the text and
    // the range.
    setTailNumber(text);
    const auto length = text.size();
    // Range 0 covers 3 to 6 digits and also takes each length the branches don't match, an empty
    // text included. A text of 8 characters gives 1, one of 12 gives 2.
    int range = 0;
    if (length >= 7 && length <= 9) range = 1;
    else if (length >= 10 && length <= 12) range = 2;
    else if (length >= 13 && length <= 15) range = 3;
    setSelectedTailNumberType(range);
}

void EKycStepTwoNotifier::setSelectedTailNumberType(int index)
{
    m_selectedTailNumberType = index;
    notify();
}

void EKycStepTwoNotifier::setSelectedEKycStepTwoSelectButtonIndex(int index)
{
    m_selectedEKycStepTwoSelectButtonIndex = index;
    notify();
}

void EKycStepTwoNotifier::setSelectingAccountNumber(const QString &number)
{
    m_selectingAccountNumber = number;
    notify();
}

void EKycStepTwoNotifier::setIsLoading(bool flag)
{
    m_isLoading = flag;
    notify();
}

void EKycStepTwoNotifier::setIsLoadingUnselectedAccount(bool flag)
{
    m_isLoadingUnselectedAccount = flag;
    notify();
}

int EKycStepTwoNotifier::getCurrentSelectedAccountLength() const
{
    const int index = m_selectedEKycStepTwoSelectButtonIndex;
    // notify() calls this even while there are no buttons, so the index must be checked before
    // at(). The value is the group number as text: a button with value "8" gives 8, and a value
    // that is no number gives 0.
    if (index < 0 || index >= m_selectButtons.size()) return 0;
    bool ok = false;
    const int value = m_selectButtons.at(index).value.toInt(&ok);
    return ok ? value : 0;
}

// Leaves the loading flags and the number being reserved as they are, so requests still under way
// keep their guards; clearData() resets those too.
void EKycStepTwoNotifier::clearSearchWhenSelectPhoneNumber()
{
    m_specialNumberType = phoneOption;
    m_tailNumber.clear();
    m_selectedTailNumberType = 0;
    m_accountList.clear();
    m_selectButtons.clear();
    m_selectedEKycStepTwoSelectButtonIndex = 0;
    notify();
}

// Keeps m_lastStep, which navigateStep() reads right after this call, and the length ranges, which
// don't depend on the choice.
void EKycStepTwoNotifier::clearData()
{
    m_specialNumberType = phoneOption;
    m_tailNumber.clear();
    m_selectedTailNumberType = 0;
    m_accountList.clear();
    m_selectButtons.clear();
    m_selectedEKycStepTwoSelectButtonIndex = 0;
    m_isLoading = false;
    m_isLoadingUnselectedAccount = false;
    m_selectingAccountNumber.clear();
    // No notify() follows here, so the row model is emptied directly; otherwise it would go on
    // showing the old numbers.
    m_shownRows.show(m_accountList, 0);
}

QCoro::Task<void> EKycStepTwoNotifier::searchSpecialAccount()
{
    // A second search while one is waiting for its reply ends here, before it can clear the lists.
    if (m_isLoading) co_return;
    setIsLoading(true);
    m_accountList.clear();
    m_selectButtons.clear();
    // Besides emptying the screen, this makes the row model record the empty list. It recognises a
    // list by address and size, so without this step a new result of equal size in the same memory
    // could pass for the old one.
    notify();
    try {
        if (isPhoneOption()) {
            // Read from the step one session at each search rather than kept here, so a number
            // changed there counts.
            const QString phone = m_stepOne->phoneNumber();
            const SelectAccountResponseModel reply = co_await StepTwoApi(m_context).selectSpecialAccount(phone, true);
            if (reply.status == QLatin1String("SUCCESS")) {
                sendNumberEvents(m_context.events(), QStringLiteral("lucky_account"), QStringLiteral("Phonenumber"),
                                 QStringLiteral("10"));
                navigateStep();
            }
        } else {
            // first() below is evaluated even when the index is valid, so the list must not be
            // empty by then. An index outside the list falls back to the first range, "3-6".
            if (m_tailNumberTypes.isEmpty()) initTailNumberTypeDropDownButtonList();
            SearchSpecialAccountRequestModel request;
            request.range = m_tailNumberTypes.value(m_selectedTailNumberType, m_tailNumberTypes.first()).tag;
            request.suffix = m_tailNumber;
            request.isPhone = false;
            const QString range = request.range;
            const SearchSpecialAccountResponseModel reply = co_await StepTwoApi(m_context).searchSpecialAccount(request);
            if (reply.status == QLatin1String("SUCCESS")) {
                sendNumberEvents(m_context.events(), QStringLiteral("lucky_account"), QStringLiteral("esodep"), range);
                using Data = SearchSpecialAccountResponseModel::Data;
                // Empty groups get no button, so a button's id is its position and not its group.
                // If only groups 3 and 8 hold numbers, the buttons get ids 0 and 1 with values "3"
                // and "8". Each account stores the same group number, which is what the row filter
                // compares.
                for (int group = Data::firstGroup; group <= Data::lastGroup; ++group) {
                    const auto &items = reply.data.group(group);
                    if (items.isEmpty()) continue;
                    for (const auto &item : items)
                        m_accountList.append({0, item.account, item.onlineFeeAmount, item.offlineFeeAmount, group});
                    m_selectButtons.append({int(m_selectButtons.size()), EKycStepTwoSelectButtonModel::labelOf(group),
                                            QString::number(group)});
                }
                if (!m_selectButtons.isEmpty()) m_selectedEKycStepTwoSelectButtonIndex = 0;
            }
            notify();
        }
    } catch (const std::exception &error) {
        // the screen stays usable: the spinner stops and the lists stay empty
        printError("Special number search failed", error);
    }
    // Reached after success, refusal and a caught exception alike. On the phone path it also gives
    // the notification that clearData() leaves out when navigateStep() opens a route.
    setIsLoading(false);
}

void EKycStepTwoNotifier::select(const QString &accountNumber)
{
    if (!m_selectingAccountNumber.isEmpty()) return;   // one reservation at a time
    for (const auto &account : m_accountList)
        if (account.accountNumber == accountNumber) {
            // The account is passed by value, so the coroutine keeps its own copy even if the list
            // is cleared while it waits. It marks the number as being reserved before it first
            // suspends, which makes the guard above work for the next tap.
            selectSpecialAccount(account);
            return;
        }
}

QCoro::Task<void> EKycStepTwoNotifier::selectSpecialAccount(EKycAccountListModel account)
{
    setSelectingAccountNumber(account.accountNumber);
    try {
        const SelectAccountResponseModel reply =
            co_await StepTwoApi(m_context).selectSpecialAccount(account.accountNumber, isPhoneOption());
        // Cleared before the status is looked at, so a refused reservation also lets the customer
        // choose again.
        setSelectingAccountNumber(QString());
        if (reply.status == QLatin1String("SUCCESS")) {
            // a fee that is not a number counts as paid
            const auto fee = parseFee(account.fee);
            // The optional is tested before it is read. A fee of "0" reports "no" for paid,
            // "50000" reports "yes".
            const bool free = fee && *fee == 0;
            m_context.events().registerEvent(QStringLiteral("REGISTER_ESODEP_CHOOSE_ACCOUNT"),
                                             QStringLiteral("luckyaccount_paid"),
                                             free ? QStringLiteral("no") : QStringLiteral("yes"));
            navigateStep();
        }
    } catch (const std::exception &error) {
        printError("Reserving the number failed", error);
        setSelectingAccountNumber(QString());   // every "Chọn" usable again
    }
}

QCoro::Task<void> EKycStepTwoNotifier::uselectedSpecialAccount()
{
    // This guard is separate from m_isLoading, so declining shows its own progress.
    if (m_isLoadingUnselectedAccount) co_return;
    setIsLoadingUnselectedAccount(true);
    try {
        const StepTwoUnSelectSpecialAccountResponseModal reply = co_await StepTwoApi(m_context).uselectedSpecialAccount();
        setIsLoadingUnselectedAccount(false);
        if (reply.status == QLatin1String("SUCCESS")) {
            sendNumberEvents(m_context.events(), QStringLiteral("normal_account"), QStringLiteral("normal_account"),
                             QString());
            navigateStep();
        }
    } catch (const std::exception &error) {
        printError("Declining the special number failed", error);
        setIsLoadingUnselectedAccount(false);   // the link comes back
    }
}

void EKycStepTwoNotifier::backToStepOne() { m_context.navigation().goBackTo(QStringLiteral("/step_one")); }

void EKycStepTwoNotifier::openFeeSheet()
{
    m_context.navigation().pushOverlay(RouteTable::screenUrl(QStringLiteral("FeeDetailModal.qml")), {});
}

void EKycStepTwoNotifier::setLastStep(const QString &step)
{
    m_lastStep = step;
    notify();
}

// Maps a step code to a route: "2-1" and "3-2" lead to step three, "3-3" to four point one, "4-1"
// to four point two. A code outside the list, such as "3-4", gives an empty route, which
// navigateStep() answers with an error toast.
QString EKycStepTwoNotifier::resumeRoute(const QString &lastStep)
{
    // A blank code counts as a customer with no recorded progress past this step; the check also
    // makes at(0) below valid.
    if (lastStep.trimmed().isEmpty()) return QStringLiteral("/step_three");
    const QChar first = lastStep.at(0);
    if (first == QLatin1Char('1') || first == QLatin1Char('2')) return QStringLiteral("/step_three");
    if (lastStep == QLatin1String("3-0") || lastStep == QLatin1String("3-1") || lastStep == QLatin1String("3-2"))
        return QStringLiteral("/step_three");
    if (lastStep == QLatin1String("3-3")) return QStringLiteral("/step_four_point_one");
    if (lastStep == QLatin1String("4-1") || lastStep == QLatin1String("4-2")) return QStringLiteral("/step_four_point_two");
    return {};
}

void EKycStepTwoNotifier::navigateStep()
{
    // Clearing comes first and is silent, so the branch without a route has to notify by itself.
    clearData();
    console(QStringLiteral("Last step: ") + m_lastStep);
    const QString route = resumeRoute(m_lastStep);
    if (!route.isEmpty()) {
        m_context.navigation().pushNamed(route);
        return;
    }
    // the customer stays on step two and sees the choice cleared; told, not left wondering
    notify();
    m_context.toasts().showError(genericError);
}

} // namespace ekyc
