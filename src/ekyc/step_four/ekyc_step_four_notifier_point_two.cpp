// Step 4.2: cards, digital banking, the card delivery address, the branch and the referrer.
#include "step_four/ekyc_step_four_notifier.h"
#include "step_four/require_success.h"

#include <QRegularExpression>

#include "apis/step_four_api.h"
#include "context/module_context.h"
#include "helpers/app_config.h"
#include "helpers/console.h"
#include "helpers/event_helper.h"
#include "helpers/toast_helper.h"
#include "navigation/navigator_helper.h"
#include "success/final_confirmation.h"

namespace ekyc {
namespace {

// A lead whose referrer is this code carries the referrer in "introducer" instead.
const QString kIntroducerDaoCode = QStringLiteral("19655");

// Accepts 6 to 50 letters, digits or the signs @ _ . and -, so "abc_12" passes and "abc12" is one
// character short. The static pattern is built on the first call and shared afterwards.
const QRegularExpression &userNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9@_.-]{6,50}$"));
    return pattern;
}

const QRegularExpression &emailPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_.-]{5,32}@[a-z0-9]{2,}(\\.[a-z0-9]{2,4}){1,2}$"));
    return pattern;
}

// Customers brought by these partners keep the partner's referrer.
bool referrerFixedByPartner(const std::optional<QString> &network)
{
    // The comparison is exact, including upper and lower case. Without a network name the answer
    // is false and the referrer stays editable.
    static const QStringList partners{QStringLiteral("Accesstrade"), QStringLiteral("RIO"), QStringLiteral("Main_Dinos")};
    return network && partners.contains(*network);
}

// Turns a yes/no answer into the index of its choice: yes is 0, no is 1, not answered is -1. This
// is the reverse of usCitizenIndex in step 4.1, where yes is 1.
int answerIndex(const std::optional<bool> &answer) { return !answer ? -1 : *answer ? 0 : 1; }

// Takes the referrer as a parameter and not from lead.daoCode, because loadLeadInfo42 may have
// replaced it with the lead's introducer.
FourPointTwoRequestModel requestFromLead(const LeadInfoResponseModel::Data &lead, const QString &daoNumber)
{
    FourPointTwoRequestModel r;
    r.answerQuestion = lead.answerQuestion;
    r.cardRegister = lead.cardRegister;
    r.email = lead.email;
    r.emailRegisterOmbra = lead.emailRegisterOmbra;
    r.isReceiveAtHome = lead.isReceiveAtHome;
    r.isRegisterCard = lead.isRegisterCard;
    r.isRegisterCardVirtual = lead.isRegisterCardVirtual;
    r.receiveCardBranchCode = lead.receiveCardBranchCode;
    r.secretQuestion = lead.secretQuestion;
    r.receiveCardBranchAddress = lead.receiveCardBranchAddress;
    r.receiveCardBranchProvince = lead.receiveCardBranchProvince;
    r.receiveCardBranchProvinceCode = lead.receiveCardBranchProvinceCode;
    r.receiveCardBranchDistrict = lead.receiveCardBranchDistrict;
    r.receiveCardBranchDistrictCode = lead.receiveCardBranchDistrictCode;
    r.receiveCardBranchName = lead.receiveCardBranchName;
    r.daoCode = daoNumber;
    // the card goes by default to where the customer lives, as step 4.1 recorded it
    if (lead.isUseCurAddress) {
        r.receiveAtHomeDetail = lead.residentialAddress;
        r.receiveAtHomeDistrict = lead.residentialDistrict;
        r.receiveAtHomeDistrictCode = lead.residentialDistrictCode;
        r.receiveAtHomeProvince = lead.residentialProvince;
        r.receiveAtHomeProvinceCode = lead.residentialProvinceCode;
        r.receiveAtHomeWards = lead.residentialWard;
        r.receiveAtHomeWardsCode = lead.residentialWardCode;
    } else {
        r.receiveAtHomeDetail = lead.currentAddress;
        r.receiveAtHomeDistrict = lead.currentDistrict;
        r.receiveAtHomeDistrictCode = lead.currentDistrictCode;
        r.receiveAtHomeProvince = lead.currentProvince;
        r.receiveAtHomeProvinceCode = lead.currentProvinceCode;
        r.receiveAtHomeWards = lead.currentWard;
        r.receiveAtHomeWardsCode = lead.currentWardCode;
    }
    // Without an existing user name the phone number is proposed.
    r.userNameRegisterOmbra = lead.isTKAUserNamelExist ? lead.userNameRegisterOmbra : lead.phone;
    return r;
}

// Empties names and codes together, so that a request without a card carries no part of a delivery
// address.
void clearDelivery(FourPointTwoRequestModel &r)
{
    for (QString *field : {&r.receiveAtHomeDetail, &r.receiveAtHomeDistrict, &r.receiveAtHomeDistrictCode,
                           &r.receiveAtHomeProvince, &r.receiveAtHomeProvinceCode, &r.receiveAtHomeWards,
                           &r.receiveAtHomeWardsCode})
        field->clear();
}

} // namespace

// Loads the lead and both catalogues and stores them only when all three have been accepted, so a
// failed load leaves the earlier data in place while m_leadInfo42Loaded stays false. The form
// state is then derived from the lead in one go.
QCoro::Task<bool> EKycStepFourNotifier::loadLeadInfo42()
{
    m_leadInfo42Loaded = false;
    m_isReceiveAtCurrentAddressProvinceError = false;
    m_isReceiveAtCurrentAddressDistrictError = false;
    m_isReceiveAtCurrentAddressWardError = false;
    notify();
    try {
        const LeadInfoResponseModel lead = co_await api().getLeadInfo42();
        requireSuccess(lead.status, "the step 4.2 lead");
        const ProvinceResponseModel provinces = co_await api().getProvinceNotHasBranch();
        requireSuccess(provinces.status, "the province catalogue");
        const ProvinceResponseModel withBranches = co_await api().getProvinceHasBranch();
        requireSuccess(withBranches.status, "the catalogue with branches");
        m_leadInfoResponseModel = lead;
        m_provinceInfos = provinces.data.provinceInfos;
        m_provinceInfosHasBrannch = withBranches.data.provinceInfos;
    } catch (const std::exception &error) {
        console(QStringLiteral("Loading step 4.2 failed: ") + QString::fromUtf8(error.what()));
        notify();
        co_return false;
    }
    // A reference into the member, not a copy. It holds because this coroutine does not suspend
    // again below, so no other load can replace the lead in the meantime.
    const LeadInfoResponseModel::Data &lead = m_leadInfoResponseModel->data;
    // Index 0 is delivery at home and 1 is collection at a branch. A lead without an answer starts
    // at home.
    m_receiveCardAt = lead.isReceiveAtHome.value_or(true) ? 0 : 1;
    // Has to be settled before getDAO and requestFromLead, which both work from it.
    m_daoNumber = lead.daoCode == kIntroducerDaoCode ? lead.introducer : lead.daoCode;
    notify();
    // Not awaited: the look-up runs on its own, and the form does not wait for the referrer's
    // name.
    getDAO();
    m_isDaoEditable = !referrerFixedByPartner(m_context.config().adjustNetworkName());
    m_fourPointTwoRequestModel = requestFromLead(lead, m_daoNumber);
    m_shouldEnableUserNameRegisterOmbra = lead.isTKAUserNamelExist;
    // Both answers must be set before reconcileCardChoice, which reads m_openPrimeCard when a
    // single card is on offer. With the old value it could put that card into the request of a
    // customer who had declined.
    m_openPrimeCard = answerIndex(lead.isRegisterCard);
    m_openVirtualCard = answerIndex(lead.isRegisterCardVirtual);
    reconcileCardChoice();
    m_leadInfo42Loaded = true;
    // Comes last because it also sends the notification that announces the finished load. A lead
    // without an email therefore shows its message straight away.
    validateEmail();
    co_return true;
}

// m_cards is replaced only by an accepted reply, so a failed reload keeps the earlier cards and
// reports the failure through m_cardsLoad.
QCoro::Task<void> EKycStepFourNotifier::getListCards()
{
    m_cardsLoad = CardsLoad::loading;
    notify();
    try {
        const CardInfoResponseModel reply = co_await api().getListCards();
        requireSuccess(reply.status, "the card catalogue");
        m_cards = reply.data.lstCard;
    } catch (const std::exception &error) {
        console(QStringLiteral("Loading the cards failed: ") + QString::fromUtf8(error.what()));
        m_cardsLoad = CardsLoad::failed;
        notify();
        co_return;
    }
    m_cardsLoad = CardsLoad::loaded;
    reconcileCardChoice();
    notify();
}

// The lead load and the card catalogue arrive in either order. Whichever comes last settles the
// card in the request so that it never depends on that order: with one card on offer it is that
// card; with several, the lead's own choice while it is still offered, otherwise none, so that the
// customer is asked to choose rather than sent a card they never picked.
void EKycStepFourNotifier::reconcileCardChoice()
{
    FourPointTwoRequestModel *r = request42();
    // Either half may still be missing. Returning here leaves the lead's choice untouched until
    // the other half arrives and calls this again.
    if (!r || m_cards.isEmpty()) return;
    if (m_cards.size() == 1) {
        // A single card is filled in for yes (0) and also while the question is open (-1); only no
        // (1) empties it.
        r->cardRegister = m_openPrimeCard == 1 ? QString() : m_cards.first().cardType;
        return;
    }
    // A match means the lead's choice is still on offer and stays. std::as_const keeps the loop
    // from detaching the shared list.
    for (const EKycCard &card : std::as_const(m_cards))
        if (card.cardType == r->cardRegister) return;
    r->cardRegister.clear();
}

// Looks up the name behind m_daoNumber. The old name and error are cleared first, so they do not
// stand beside a new code while the reply is awaited.
QCoro::Task<void> EKycStepFourNotifier::getDAO()
{
    m_daoError.clear();
    m_daoName.clear();
    notify();
    // A copy, because m_daoNumber may change during the await; comparing the two afterwards tells
    // whether this reply is still wanted.
    const QString code = m_daoNumber;
    // Codes of 4 to 6 characters are looked up. One of 3 or 7 characters skips the request, gets
    // no error here and still reaches the form below.
    if (code.size() >= 4 && code.size() <= 6) {
        try {
            const DAOResponseModel reply = co_await api().getDAO(code);
            if (code != m_daoNumber) co_return;   // a later look-up answers for the newer code
            m_daoName = reply.data.name;
            // An empty name in the reply is what marks the code as unknown.
            if (m_daoName.isEmpty()) m_daoError = QStringLiteral("Mã DAO Không chính xác");
        } catch (const std::exception &error) {
            console(QStringLiteral("Looking the referrer up failed: ") + QString::fromUtf8(error.what()));
            // A failed look-up says nothing about the code, so name and error both stay empty.
            // submitFourPointTwo takes the code from m_daoNumber and does not depend on the line
            // below.
            co_return;
        }
    }
    if (FourPointTwoRequestModel *r = request42()) r->daoCode = m_daoNumber;
    notify();
}

bool EKycStepFourNotifier::isEmailValid(const QString &text) { return emailPattern().match(text).hasMatch(); }

// Leaves its result in m_emailError, where an empty string means valid; validateFourPointTwo reads
// it from there. Without a request the email counts as empty.
void EKycStepFourNotifier::validateEmail()
{
    const QString email = request42() ? request42()->email : QString();
    if (email.isEmpty())
        m_emailError = QStringLiteral("Vui lòng nhập địa chỉ email");
    else
        m_emailError = isEmailValid(email) ? QString() : QStringLiteral("Địa chỉ email không hợp lệ");
    notify();
}

// Returns the result and also sets the message, so an empty name and a malformed one get different
// texts.
bool EKycStepFourNotifier::validateUsernameOMBRA()
{
    const QString name = request42() ? request42()->userNameRegisterOmbra : QString();
    bool valid = false;
    if (name.isEmpty()) {
        m_userNameError = QStringLiteral("Vui lòng nhập tên đăng nhập");
    } else if (userNamePattern().match(name).hasMatch()) {
        m_userNameError.clear();
        valid = true;
    } else {
        m_userNameError = QStringLiteral("Vui lòng nhập đúng định dạng và từ 6 đến 50 ký tự");
    }
    notify();
    return valid;
}

// Goes through every group of fields even after a miss, so that all messages appear in one pass,
// followed by a single toast. The virtual card, the secret answer and the home address are checked
// only when a card is wanted.
bool EKycStepFourNotifier::validateFourPointTwo()
{
    FourPointTwoRequestModel *r = request42();
    if (!r) return false;
    bool valid = true;
    validateEmail();
    if (!m_emailError.isEmpty()) valid = false;
    // A choice is missing only when a card is wanted, more than one is on offer and none is
    // picked; a single card is filled in by reconcileCardChoice or choosePrimeCard.
    m_cardChoiceMissing = r->isRegisterCard.value_or(false) && m_cards.size() > 1 && r->cardRegister.isEmpty();
    if (m_cardChoiceMissing) {
        // Not awaited, so the remaining checks run while the reminder is open.
        showDialogChooseCard();
        valid = false;
    }
    if (!validateUsernameOMBRA()) valid = false;   // also the empty user name's message
    // -1 means the question has not been answered. Answering no (1) is valid and skips the block
    // below.
    if (m_openPrimeCard == -1) {
        m_errCardRegister = QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ hoặc không");
        valid = false;
    }
    if (m_openPrimeCard == 0) {
        if (m_openVirtualCard == -1) {
            m_errorVirtualCard = QStringLiteral("Quý khách vui lòng lựa chọn mở thẻ phi vật lý (Thẻ ảo) hoặc không");
            valid = false;
        } else {
            m_errorVirtualCard.clear();
            m_errCardRegister.clear();
        }
        m_answerError = r->answerQuestion.isEmpty() ? QStringLiteral("Vui lòng nhập câu trả lời") : QString();
        if (!m_answerError.isEmpty()) valid = false;
        if (m_receiveCardAt == 0) {
            // Pairs each field with its own error flag. The loop only raises flags; the delivery
            // methods lower them when the customer chooses or types.
            const std::pair<const QString *, bool *> delivery[] = {
                {&r->receiveAtHomeProvinceCode, &m_isReceiveAtCurrentAddressProvinceError},
                {&r->receiveAtHomeDistrictCode, &m_isReceiveAtCurrentAddressDistrictError},
                {&r->receiveAtHomeWardsCode, &m_isReceiveAtCurrentAddressWardError},
                {&r->receiveAtHomeDetail, &m_isReceiveAtCurrentAddressAddressError}};
            for (const auto &[field, flag] : delivery)
                if (field->isEmpty()) {
                    *flag = true;
                    valid = false;
                }
        }
    }
    // Stands outside the card block: a branch is required with or without a card, and also with
    // delivery at home.
    m_errorReceiveCardBrannchCode = r->receiveCardBranchCode.isEmpty();
    if (m_errorReceiveCardBrannchCode) valid = false;
    notify();
    if (!valid) m_context.toasts().showError(QStringLiteral("Vui lòng kiểm tra lại thông tin đã nhập"));
    return valid;
}

// Validates, then sends a trimmed copy, so the form keeps what the customer entered if the request
// fails. The confirmation opens only on kSuccessStatus.
QCoro::Task<void> EKycStepFourNotifier::submitFourPointTwo()
{
    if (m_isLoading) co_return;   // one submission at a time
    if (!validateFourPointTwo()) co_return;
    FourPointTwoRequestModel toSend = *m_fourPointTwoRequestModel;
    // The form edits email, but the address is sent as emailRegisterOmbra and email itself goes
    // out empty. The copy must come before the clear.
    toSend.emailRegisterOmbra = toSend.email;
    toSend.email.clear();
    toSend.daoCode = m_daoNumber;
    const bool card = toSend.isRegisterCard.value_or(false);
    // The customer may have filled in card fields before answering no. They are removed here, in
    // the copy only, so a later yes finds them still in the form.
    if (!card) {
        toSend.isRegisterCardVirtual = false;
        toSend.cardRegister.clear();
        toSend.answerQuestion.clear();
        toSend.isReceiveAtHome = false;
        clearDelivery(toSend);
    }
    const QString answer = card ? QStringLiteral("Yes") : QStringLiteral("No");
    // Recorded before the request is sent, so a press that passes validation is counted even when
    // the sending fails, and counted again on the next try.
    m_context.events().registerEvent(QStringLiteral("REGISTER_eKYC_VAS"), QStringLiteral("card_active"), answer);
    m_context.events().registerEvent(QStringLiteral("REGISTER_eKYC_VAS_INSIDER"), QStringLiteral("IDC_issue"), answer);
    setIsLoading(true);
    try {
        const BaseResponseModel reply = co_await api().submitFourPointTwo(toSend);
        if (reply.status == kSuccessStatus) openFinalConfirmation();
    } catch (const std::exception &error) {
        console(QStringLiteral("Sending step 4.2 failed: ") + QString::fromUtf8(error.what()));
    }
    // Also reached after a refusal or a caught failure, so that the customer can press again.
    setIsLoading(false);
}

QCoro::Task<void> EKycStepFourNotifier::showDialogChooseCard()
{
    // validateFourPointTwo may ask again while the reminder is still on screen; the flag keeps a
    // second one from opening over it.
    if (m_cardReminderOpen) co_return;
    m_cardReminderOpen = true;
    const QString title = QStringLiteral("Thông báo");
    const QStringList text(QStringLiteral("Vui lòng chọn một loại thẻ"));
    const QStringList buttons(QStringLiteral("Đồng ý"));
    co_await m_context.navigation().showAlert(title, text, buttons);
    m_cardReminderOpen = false;
}

// Opens the final confirmation once step 4.2 has been accepted. Until the confirmation page
// exists this is the named route, where the navigator shows that no route is defined.
void EKycStepFourNotifier::openFinalConfirmation() { ekyc::openFinalConfirmation(m_context); }

// Trimmed because the pattern allows no spaces, so one typed at either end would make a good name
// fail. The message goes without a notification.
void EKycStepFourNotifier::userNameEdited(const QString &text)
{
    if (FourPointTwoRequestModel *r = request42()) r->userNameRegisterOmbra = text.trimmed();
    m_userNameError.clear();
}

void EKycStepFourNotifier::emailEdited(const QString &text)
{
    if (FourPointTwoRequestModel *r = request42()) r->email = text.trimmed();
    m_emailError.clear();
}

// Index 0 is yes and 1 is no; any other is ignored. Yes also sets delivery back to home, both in
// the index and in the request, even if a branch had been chosen before.
void EKycStepFourNotifier::choosePrimeCard(int index)
{
    FourPointTwoRequestModel *r = request42();
    if (!r || (index != 0 && index != 1)) return;
    r->isRegisterCard = index == 0;
    if (index == 0) {
        m_receiveCardAt = 0;
        r->isReceiveAtHome = true;
    }
    m_openPrimeCard = index;
    m_errCardRegister.clear();
    if (index == 1) m_cardChoiceMissing = false;
    // With several cards an earlier pick stays in the request even after no; submitFourPointTwo
    // removes it from what is sent.
    if (m_cards.size() == 1) r->cardRegister = index == 0 ? m_cards.first().cardType : QString();
    notify();
}

void EKycStepFourNotifier::chooseCard(const QString &cardType)
{
    if (FourPointTwoRequestModel *r = request42()) r->cardRegister = cardType;
    m_cardChoiceMissing = false;
    notify();
}

// Uses the same numbers as answerIndex, so m_openVirtualCard means the same whether it came from
// the lead or from a press.
void EKycStepFourNotifier::chooseVirtualCard(int index)
{
    FourPointTwoRequestModel *r = request42();
    if (!r || (index != 0 && index != 1)) return;
    r->isRegisterCardVirtual = index == 0;
    m_openVirtualCard = index;
    m_errorVirtualCard.clear();
    notify();
}

void EKycStepFourNotifier::chooseSecretQuestion(const QString &code)
{
    if (FourPointTwoRequestModel *r = request42()) r->secretQuestion = code;
    notify();
}

void EKycStepFourNotifier::answerEdited(const QString &text)
{
    if (FourPointTwoRequestModel *r = request42()) r->answerQuestion = text;
    // the answer's error line is the screen's own, not the field's: it goes with a notification
    if (!m_answerError.isEmpty()) {
        m_answerError.clear();
        notify();
    }
}

// Index and request must change together: validateFourPointTwo goes by m_receiveCardAt, while
// isReceiveAtHome is what is sent. The address fields are left alone, so switching back finds them
// filled.
void EKycStepFourNotifier::chooseReceiveCardAt(int index)
{
    FourPointTwoRequestModel *r = request42();
    if (!r || (index != 0 && index != 1)) return;
    m_receiveCardAt = index;
    r->isReceiveAtHome = index == 0;
    notify();
}

void EKycStepFourNotifier::deliveryProvinceChosen(const EKycSearchableListModel &entry)
{
    FourPointTwoRequestModel *r = request42();
    if (!r) return;
    r->receiveAtHomeProvinceCode = entry.code;
    r->receiveAtHomeProvince = entry.name;
    // District and ward belong to the old province, so both levels go at once, names and codes
    // alike.
    for (QString *field : {&r->receiveAtHomeDistrict, &r->receiveAtHomeDistrictCode, &r->receiveAtHomeWards,
                           &r->receiveAtHomeWardsCode})
        field->clear();
    // The district and ward marks go too, although those fields are now empty; the next validation
    // raises them again if they stay so.
    m_isReceiveAtCurrentAddressProvinceError = m_isReceiveAtCurrentAddressDistrictError =
        m_isReceiveAtCurrentAddressWardError = false;
    notify();
}

// Keeps the province and clears only the ward, the one level below.
void EKycStepFourNotifier::deliveryDistrictChosen(const EKycSearchableListModel &entry)
{
    FourPointTwoRequestModel *r = request42();
    if (!r) return;
    r->receiveAtHomeDistrictCode = entry.code;
    r->receiveAtHomeDistrict = entry.name;
    r->receiveAtHomeWards.clear();
    r->receiveAtHomeWardsCode.clear();
    m_isReceiveAtCurrentAddressDistrictError = m_isReceiveAtCurrentAddressWardError = false;
    notify();
}

void EKycStepFourNotifier::deliveryWardChosen(const EKycSearchableListModel &entry)
{
    FourPointTwoRequestModel *r = request42();
    if (!r) return;
    r->receiveAtHomeWardsCode = entry.code;
    r->receiveAtHomeWards = entry.name;
    m_isReceiveAtCurrentAddressWardError = false;
    notify();
}

void EKycStepFourNotifier::deliveryDetailEdited(const QString &text)
{
    if (FourPointTwoRequestModel *r = request42()) r->receiveAtHomeDetail = text;
    m_isReceiveAtCurrentAddressAddressError = false;
}

// The address line is judged when the field is left, so no error appears in the middle of typing.
void EKycStepFourNotifier::deliveryDetailLostFocus()
{
    if (FourPointTwoRequestModel *r = request42()) setIsReceiveAtCurrentAddressAddressError(r->receiveAtHomeDetail.isEmpty());
}

// A new province or district clears the branch address under it. The section shown without a
// card (A) also clears the branch name but keeps an earlier code; the one shown with a card (B)
// clears the code and keeps the name.
void EKycStepFourNotifier::branchProvinceChosen(const EKycSearchableListModel &entry, bool delivery)
{
    // delivery is true for section B and false for section A.
    FourPointTwoRequestModel *r = request42();
    if (!r) return;
    r->receiveCardBranchProvince = entry.name;
    r->receiveCardBranchProvinceCode = entry.code;
    r->receiveCardBranchDistrict.clear();
    r->receiveCardBranchDistrictCode.clear();
    r->receiveCardBranchAddress.clear();
    (delivery ? r->receiveCardBranchCode : r->receiveCardBranchName).clear();
    notify();
}

// Follows the same rule as branchProvinceChosen one level down; the province stays.
void EKycStepFourNotifier::branchDistrictChosen(const EKycSearchableListModel &entry, bool delivery)
{
    FourPointTwoRequestModel *r = request42();
    if (!r) return;
    r->receiveCardBranchDistrict = entry.name;
    r->receiveCardBranchDistrictCode = entry.code;
    r->receiveCardBranchAddress.clear();
    (delivery ? r->receiveCardBranchCode : r->receiveCardBranchName).clear();
    notify();
}

// Code, address and name are set together, so they describe the same branch. The code is the part
// validateFourPointTwo looks at.
void EKycStepFourNotifier::branchChosen(const EKycSearchableListModel &entry, const QString &address, const QString &name)
{
    FourPointTwoRequestModel *r = request42();
    if (!r) return;
    r->receiveCardBranchCode = entry.code;
    r->receiveCardBranchAddress = address;
    r->receiveCardBranchName = name;
    setErrorReceiveCardBrannchCode();
}

void EKycStepFourNotifier::backFromFourPointTwo()
{
    m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_VAS_BACK"));
    // Passes 0, the index of delivery at home, before the page is left.
    setReceiveCardAt(0);
    m_context.navigation().goBackTo(QStringLiteral("/step_four_point_one"));
}

} // namespace ekyc
