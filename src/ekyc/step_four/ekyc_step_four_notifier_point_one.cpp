// Step 4.1: personal details and addresses.
#include "step_four/ekyc_step_four_notifier.h"
#include "step_four/require_success.h"

#include "context/module_context.h"
#include "helpers/console.h"
#include "helpers/event_helper.h"
#include "navigation/navigator_helper.h"
#include "apis/step_four_api.h"
#include "step_four/step_four_point_one_choices.h"
#include "helpers/toast_helper.h"

namespace ekyc {
namespace {


// Stops at the first empty code and answers false. The codes come as pointers, so nothing is
// copied, and an empty list would count as complete.
bool allSet(std::initializer_list<const QString *> codes)
{
    for (const QString *code : codes)
        if (code->isEmpty()) return false;
    return true;
}

// Builds a fresh request on each load, so what the customer had entered in an earlier one is
// dropped. Each place is copied as a name and a code, because the request carries both.
FourPointOneRequestModel requestFromLead(const LeadInfoResponseModel41::Data &lead)
{
    FourPointOneRequestModel request;
    request.gender = lead.gender;
    request.isUSCitizen = false;   // the lead's own answer is not offered again
    request.residentialProvince = lead.residentialProvince;
    request.residentialProvinceCode = lead.residentialProvinceCode;
    request.residentialDistrict = lead.residentialDistrict;
    request.residentialDistrictCode = lead.residentialDistrictCode;
    request.residentialWard = lead.residentialWard;
    request.residentialWardCode = lead.residentialWardCode;
    request.residentialAddress = lead.residentialAddress;
    request.isUseCurAddress = lead.isUseCurAddress;
    request.currentProvince = lead.currentProvince;
    request.currentDistrict = lead.currentDistrict;
    request.currentWard = lead.currentWard;
    request.currentProvinceCode = lead.currentProvinceCode;
    request.currentDistrictCode = lead.currentDistrictCode;
    request.currentWardCode = lead.currentWardCode;
    request.currentAddress = lead.currentAddress;
    request.uses = lead.uses;
    return request;
}

// One address of the form as the lead record and the request hold it: its codes also go into
// the lead record, from which a re-created picker starts.
struct AddressSide {
    using Lead = LeadInfoResponseModel41::Data;
    using Request = FourPointOneRequestModel;
    // Index 0 is the province, 1 the district and 2 the ward, the same numbers as the level in
    // choosePlace. The three arrays must keep that order, since one level picks the matching entry
    // from each.
    QString Lead::*leadCode[3];
    QString Request::*code[3];
    QString Request::*name[3];
};

// Pointers to members let choosePlace run the same code for either address. Two swapped entries
// would still compile, as each points to a QString, and would store a district as a ward.
const AddressSide kResidential{
    {&AddressSide::Lead::residentialProvinceCode, &AddressSide::Lead::residentialDistrictCode,
     &AddressSide::Lead::residentialWardCode},
    {&AddressSide::Request::residentialProvinceCode, &AddressSide::Request::residentialDistrictCode,
     &AddressSide::Request::residentialWardCode},
    {&AddressSide::Request::residentialProvince, &AddressSide::Request::residentialDistrict,
     &AddressSide::Request::residentialWard}};

const AddressSide kCurrent{
    {&AddressSide::Lead::currentProvinceCode, &AddressSide::Lead::currentDistrictCode, &AddressSide::Lead::currentWardCode},
    {&AddressSide::Request::currentProvinceCode, &AddressSide::Request::currentDistrictCode,
     &AddressSide::Request::currentWardCode},
    {&AddressSide::Request::currentProvince, &AddressSide::Request::currentDistrict, &AddressSide::Request::currentWard}};

// A place chosen at a level (0 province, 1 district, 2 ward) is stored; the level below is
// cleared (a new province clears the district, a new district the ward).
void choosePlace(const AddressSide &side, int level, const EKycSearchableListModel &entry, AddressSide::Lead &lead,
                 AddressSide::Request &request)
{
    // These three writes keep the lead's code and the request's code and name in step, because the
    // residential getters read the lead and the current ones read the request.
    lead.*side.leadCode[level] = entry.code;
    request.*side.code[level] = entry.code;
    request.*side.name[level] = entry.name;
    // A ward has nothing below it, and level + 1 would be 3, past the end of the arrays.
    if (level == 2) return;
    // After a new province the ward keeps its old value for a while. The emptied district makes
    // validateFourPointOne refuse an address entered here, and the district chosen next clears the
    // ward, so the old ward is not sent under the new province.
    lead.*side.leadCode[level + 1] = QString();
    request.*side.code[level + 1] = QString();
    request.*side.name[level + 1] = QString();
}

} // namespace

// Asks for the lead and then for the two province catalogues, one after the other, and returns
// true once all three have arrived. m_leadInfo41Loaded is false from the start until the very end,
// so genderIndex and usCitizenIndex answer -1 during a load and after a failed one.
QCoro::Task<bool> EKycStepFourNotifier::loadLeadInfo41()
{
    m_leadInfo41Loaded = false;
    notify();
    try {
        const LeadInfoResponseModel41 lead = co_await api().getLeadInfo41();
        requireSuccess(lead.status, "the step 4.1 lead");
        // The lead, the purpose index, the address flag and the request are set with no suspension
        // between them, so they all describe the same reply. If a catalogue fails afterwards they
        // stay in place, although the method returns false.
        m_leadInfoResponseModel41 = lead;
        m_selectedUsesIndex = accountPurposeIndex(lead.data.uses);
        m_usePermantAddressAsCurrentAddress = lead.data.isUseCurAddress;
        m_fourPointOneRequestModel = requestFromLead(lead.data);
        const ProvinceResponseModel provinces = co_await api().getProvinceNotHasBranch();
        requireSuccess(provinces.status, "the province catalogue");
        m_provinceInfos = provinces.data.provinceInfos;
        const ProvinceResponseModel withBranches = co_await api().getProvinceHasBranch();
        requireSuccess(withBranches.status, "the catalogue with branches");
        m_provinceInfosHasBrannch = withBranches.data.provinceInfos;
    } catch (const std::exception &error) {
        console(QStringLiteral("Loading step 4.1 failed: ") + QString::fromUtf8(error.what()));
        notify();
        co_return false;
    }
    m_leadInfo41Loaded = true;
    notify();
    co_return true;
}

// Runs through all the checks instead of stopping at the first miss, so the gender is marked even
// when a place is missing too. A missing place only turns the result to false; submitFourPointOne
// shows one toast for either case.
bool EKycStepFourNotifier::validateFourPointOne()
{
    if (!m_fourPointOneRequestModel) return false;
    const FourPointOneRequestModel &r = *m_fourPointOneRequestModel;
    bool valid = true;
    if (r.gender.isEmpty()) {
        m_errorGender = true;
        notify();
        valid = false;
    }
    // With isUseCurAddress set, the current codes may be empty here, because submitFourPointOne
    // fills them from the residential address.
    if (!r.isUseCurAddress && !allSet({&r.currentProvinceCode, &r.currentDistrictCode, &r.currentWardCode})) valid = false;
    if (!allSet({&r.residentialProvinceCode, &r.residentialDistrictCode, &r.residentialWardCode})) valid = false;
    return valid;
}

// Works on a copy of the form, so the values filled in for sending do not show up in the fields
// when the request fails. A reply with a status other than kSuccessStatus brings neither the event
// nor the next page.
QCoro::Task<void> EKycStepFourNotifier::submitFourPointOne()
{
    if (m_isLoading) co_return;   // one submission at a time
    if (!validateFourPointOne()) {
        m_context.toasts().showError(QStringLiteral("Vui lòng nhập đầy đủ thông tin"));
        co_return;
    }
    FourPointOneRequestModel toSend = *m_fourPointOneRequestModel;
    // residentialAddressEdited writes the typed text to the lead, so the request still holds the
    // address as it was loaded. Without this line an edit would be lost.
    toSend.residentialAddress = m_leadInfoResponseModel41->data.residentialAddress;
    // Has to come after the line above, because currentAddress is copied from the residential
    // address just refreshed. The customer's own current address stays in
    // m_fourPointOneRequestModel and is used again if the flag is switched off.
    if (m_usePermantAddressAsCurrentAddress) {
        toSend.currentProvince = toSend.residentialProvince;
        toSend.currentProvinceCode = toSend.residentialProvinceCode;
        toSend.currentDistrict = toSend.residentialDistrict;
        toSend.currentDistrictCode = toSend.residentialDistrictCode;
        toSend.currentWard = toSend.residentialWard;
        toSend.currentWardCode = toSend.residentialWardCode;
        toSend.currentAddress = toSend.residentialAddress;
    }
    // There is no suspension between the m_isLoading test and this call, so a second press cannot
    // get in between.
    setIsLoading(true);
    try {
        const BaseResponseModel reply = co_await api().submitFourPointOne(toSend);
        if (reply.status == kSuccessStatus) {
            // The tag "0" is reported as Male and any other as Female; validation has already
            // turned away an empty one.
            m_context.events().registerEvent(QStringLiteral("REGISTER_eKYC_INFORMATION_CONFIRM"), QStringLiteral("gender"),
                                       toSend.gender == QLatin1String("0") ? QStringLiteral("Male") : QStringLiteral("Female"));
            m_context.navigation().pushNamed(QStringLiteral("/step_four_point_two"));
        }
    } catch (const std::exception &error) {
        // the customer may press "Tiếp tục" again
        console(QStringLiteral("Sending step 4.1 failed: ") + QString::fromUtf8(error.what()));
    }
    // Reached after a success, a refusal and a caught failure alike; if the flag stayed set, later
    // presses would be ignored.
    setIsLoading(false);
}

// The flag lives in two places: validateFourPointOne reads the request's copy, submitFourPointOne
// the member. They must change together, or the form would be checked by one rule and filled by
// the other.
void EKycStepFourNotifier::checkUsePermantAddressAsCurrentAddress()
{
    m_usePermantAddressAsCurrentAddress = !m_usePermantAddressAsCurrentAddress;
    if (m_fourPointOneRequestModel) m_fourPointOneRequestModel->isUseCurAddress = m_usePermantAddressAsCurrentAddress;
    notify();
}

// Stores the tag as it comes. genderIndex recognises "0" and "1" and answers -1 for anything else.
void EKycStepFourNotifier::chooseGender(const QString &tag)
{
    if (!m_fourPointOneRequestModel) return;
    m_fourPointOneRequestModel->gender = tag;
    setErrorGender(false);
}

// Any tag other than "false" counts as yes, an empty one included.
void EKycStepFourNotifier::chooseUSCitizen(const QString &tag)
{
    if (!m_fourPointOneRequestModel) return;
    m_fourPointOneRequestModel->isUSCitizen = tag != QLatin1String("false");
    notify();
}

// The index is a position in accountPurposes(), and the code found there goes into the request. An
// index outside the list, such as -1, leaves the earlier choice as it was.
void EKycStepFourNotifier::chooseUses(int index)
{
    if (!m_fourPointOneRequestModel || index < 0 || index >= accountPurposes().size()) return;
    m_selectedUsesIndex = index;
    m_fourPointOneRequestModel->uses = accountPurposes().at(index).code;
    notify();
}

// choosePlace writes to both the lead and the request, so a choice made before either exists is
// dropped. The six methods below differ only in address and level: residentialWardChosen, for
// example, passes true and 2.
void EKycStepFourNotifier::placeChosen(bool residential, int level, const EKycSearchableListModel &entry)
{
    if (!m_fourPointOneRequestModel || !m_leadInfoResponseModel41) return;
    choosePlace(residential ? kResidential : kCurrent, level, entry, m_leadInfoResponseModel41->data,
                *m_fourPointOneRequestModel);
    notify();
}

void EKycStepFourNotifier::residentialProvinceChosen(const EKycSearchableListModel &entry) { placeChosen(true, 0, entry); }
void EKycStepFourNotifier::residentialDistrictChosen(const EKycSearchableListModel &entry) { placeChosen(true, 1, entry); }
void EKycStepFourNotifier::residentialWardChosen(const EKycSearchableListModel &entry) { placeChosen(true, 2, entry); }
void EKycStepFourNotifier::currentProvinceChosen(const EKycSearchableListModel &entry) { placeChosen(false, 0, entry); }
void EKycStepFourNotifier::currentDistrictChosen(const EKycSearchableListModel &entry) { placeChosen(false, 1, entry); }
void EKycStepFourNotifier::currentWardChosen(const EKycSearchableListModel &entry) { placeChosen(false, 2, entry); }

// The typed text is kept in the lead until submitFourPointOne copies it into what is sent. The
// error is dropped while typing and decided again in residentialAddressLostFocus.
void EKycStepFourNotifier::residentialAddressEdited(const QString &text)
{
    if (m_leadInfoResponseModel41) m_leadInfoResponseModel41->data.residentialAddress = text;
    m_residentalFourPointOneAddressError = false;
}

void EKycStepFourNotifier::residentialAddressLostFocus()
{
    if (!m_leadInfoResponseModel41) return;
    setResidentalFourPointOneAddressError(m_leadInfoResponseModel41->data.residentialAddress.isEmpty());
}

// Unlike the residential text, this one goes straight into the request, which is also where
// currentAddress() reads it.
void EKycStepFourNotifier::currentAddressEdited(const QString &text)
{
    if (m_fourPointOneRequestModel) m_fourPointOneRequestModel->currentAddress = text;
    m_currentFourPointOneAddressError = false;
}

void EKycStepFourNotifier::currentAddressLostFocus()
{
    if (!m_fourPointOneRequestModel) return;
    setCurrentFourPointOneAddressError(m_fourPointOneRequestModel->currentAddress.isEmpty());
}

void EKycStepFourNotifier::backFromFourPointOne()
{
    m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_INFORMATION_BACK"));
    m_context.navigation().goBackTo(QStringLiteral("/step_three_liveeness_instruction"));
}

// -1 means nothing is chosen; it covers an incomplete load as well as a lead without a known
// gender.
int EKycStepFourNotifier::genderIndex() const
{
    if (!m_leadInfo41Loaded || !m_fourPointOneRequestModel) return -1;
    const QString &gender = m_fourPointOneRequestModel->gender;
    return gender == QLatin1String("0") ? 0 : gender == QLatin1String("1") ? 1 : -1;
}

// Here 1 stands for yes and 0 for no. A fresh load gives 0, since requestFromLead sets the answer
// to false.
int EKycStepFourNotifier::usCitizenIndex() const
{
    if (!m_leadInfo41Loaded || !m_fourPointOneRequestModel) return -1;
    return m_fourPointOneRequestModel->isUSCitizen ? 1 : 0;
}

// The residential getters read the lead, which choosePlace and residentialAddressEdited keep up to
// date. They do not look at m_leadInfo41Loaded, so during a reload they still answer from the
// earlier lead; before the first one they give an empty string.
QString EKycStepFourNotifier::residentialProvinceCode() const
{
    return m_leadInfoResponseModel41 ? m_leadInfoResponseModel41->data.residentialProvinceCode : QString();
}

QString EKycStepFourNotifier::residentialDistrictCode() const
{
    return m_leadInfoResponseModel41 ? m_leadInfoResponseModel41->data.residentialDistrictCode : QString();
}

QString EKycStepFourNotifier::residentialWardCode() const
{
    return m_leadInfoResponseModel41 ? m_leadInfoResponseModel41->data.residentialWardCode : QString();
}

QString EKycStepFourNotifier::residentialAddress() const
{
    return m_leadInfoResponseModel41 ? m_leadInfoResponseModel41->data.residentialAddress : QString();
}

// The current getters read the request, because currentAddressEdited stores its text only there.
QString EKycStepFourNotifier::currentProvinceCode() const
{
    return m_fourPointOneRequestModel ? m_fourPointOneRequestModel->currentProvinceCode : QString();
}

QString EKycStepFourNotifier::currentDistrictCode() const
{
    return m_fourPointOneRequestModel ? m_fourPointOneRequestModel->currentDistrictCode : QString();
}

QString EKycStepFourNotifier::currentWardCode() const
{
    return m_fourPointOneRequestModel ? m_fourPointOneRequestModel->currentWardCode : QString();
}

QString EKycStepFourNotifier::currentAddress() const
{
    return m_fourPointOneRequestModel ? m_fourPointOneRequestModel->currentAddress : QString();
}

} // namespace ekyc
