/*
 * Implements the guarded reads of the records that loads fill, and the simple setters of the
 * step-four state. The reads go through loaded(), which throws while the record is unset. Each
 * setter here stores its value first and then calls notify(), which raises the revision and emits
 * the one signal the properties share, so bindings re-read the new value. Old and new values are
 * not compared: setting an equal value notifies too.
 */
#include "step_four/ekyc_step_four_notifier.h"

#include "apis/step_four_api.h"
#include "context/qml_singleton.h"

#include <stdexcept>

namespace ekyc {
namespace {

// The reference points into the holder's optional, so it must not outlive a reset of that record.
// `name` only completes the exception text.
template <class T> const T &loaded(const std::optional<T> &field, const char *name)
{
    if (!field) throw std::logic_error(std::string("EKycStepFourNotifier: ") + name + " read before its load");
    return *field;
}

} // namespace

EKycStepFourNotifier *EKycStepFourNotifier::create(QQmlEngine *, QJSEngine *)
{
    return holderForQml<EKycStepFourNotifier>();
}

// Makes a new StepFourApi on each call, bound to the module context.
StepFourApi EKycStepFourNotifier::api() { return StepFourApi(m_context); }

const FourPointOneRequestModel &EKycStepFourNotifier::fourPointOneRequestModel() const
{
    return loaded(m_fourPointOneRequestModel, "_fourPointOneRequestModel");
}

const FourPointTwoRequestModel &EKycStepFourNotifier::fourPointTwoRequestModel() const
{
    return loaded(m_fourPointTwoRequestModel, "_fourPointTwoRequestModel");
}

const LeadInfoResponseModel &EKycStepFourNotifier::leadInfoResponseModel() const
{
    return loaded(m_leadInfoResponseModel, "_leadInfoResponseModel");
}

const LeadInfoResponseModel41 &EKycStepFourNotifier::leadInfoResponseModel41() const
{
    return loaded(m_leadInfoResponseModel41, "_leadInfoResponseModel41");
}

// Throws before the load, whereas provinceCatalogue() gives an empty catalogue and so suits
// bindings evaluated early.
const QList<ProvinceInfos> &EKycStepFourNotifier::provinceInfos() const
{
    return loaded(m_provinceInfos, "_provinceInfos");
}

const QList<ProvinceInfos> &EKycStepFourNotifier::provinceInfosHasBrannch() const
{
    return loaded(m_provinceInfosHasBrannch, "_provinceInfosHasBrannch");
}

void EKycStepFourNotifier::setErrorGender(bool flag)
{
    m_errorGender = flag;
    notify();
}

void EKycStepFourNotifier::setSelectedUsesIndex(int index)
{
    m_selectedUsesIndex = index;
    notify();
}

// Changes the flag alone; the addresses in the request stay as they are.
void EKycStepFourNotifier::setUsePermantAddressAsCurrentAddress(bool flag)
{
    m_usePermantAddressAsCurrentAddress = flag;
    notify();
}

void EKycStepFourNotifier::setResidentalFourPointOneAddressError(bool flag)
{
    m_residentalFourPointOneAddressError = flag;
    notify();
}

void EKycStepFourNotifier::setCurrentFourPointOneAddressError(bool flag)
{
    m_currentFourPointOneAddressError = flag;
    notify();
}

void EKycStepFourNotifier::setIsLoading(bool flag)
{
    m_isLoading = flag;
    notify();
}

// Stores the index only; a standing card message is cleared separately by setErrCardRegister().
void EKycStepFourNotifier::setOpenPrimeCard(int index)
{
    m_openPrimeCard = index;
    notify();
}

void EKycStepFourNotifier::setReceiveCardAt(int index)
{
    m_receiveCardAt = index;
    notify();
}

void EKycStepFourNotifier::setShouldEnableUserNameRegisterOmbra(bool flag)
{
    m_shouldEnableUserNameRegisterOmbra = flag;
    notify();
}

void EKycStepFourNotifier::setOpenVirtualCard(int index)
{
    m_openVirtualCard = index;
    notify();
}

void EKycStepFourNotifier::setIsReceiveAtCurrentAddressAddressError(bool flag)
{
    m_isReceiveAtCurrentAddressAddressError = flag;
    notify();
}

// Takes no argument because it can only clear: an empty message means no error.
// m_cardChoiceMissing keeps its value.
void EKycStepFourNotifier::setErrCardRegister()
{
    m_errCardRegister.clear();
    notify();
}

// Can only lower the flag, like the province, district and ward setters below.
void EKycStepFourNotifier::setErrorReceiveCardBrannchCode()
{
    m_errorReceiveCardBrannchCode = false;
    notify();
}

void EKycStepFourNotifier::setIsReceiveAtCurrentAddressProvinceError()
{
    m_isReceiveAtCurrentAddressProvinceError = false;
    notify();
}

void EKycStepFourNotifier::setIsReceiveAtCurrentAddressDistrictError()
{
    m_isReceiveAtCurrentAddressDistrictError = false;
    notify();
}

void EKycStepFourNotifier::setIsReceiveAtCurrentAddressWardError()
{
    m_isReceiveAtCurrentAddressWardError = false;
    notify();
}

// Empties the message and leaves the answer in m_openVirtualCard untouched.
void EKycStepFourNotifier::setErrorVirtualCard()
{
    m_errorVirtualCard.clear();
    notify();
}

} // namespace ekyc
