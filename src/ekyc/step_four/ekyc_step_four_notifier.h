#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "apis/models/response/card_info_response_model.h"
#include "step_four/components/searchable_list/ekyc_searchable_list_model.h"
#include "apis/models/response/lead_info_response_model.h"
#include "apis/models/response/lead_info_response_model_41.h"
#include "step_four/components/province_catalogue.h"
#include "apis/models/request/step_four_request_models.h"
#include "context/state_container.h"
#include "ekyc_otp/otp_resend_limit.h"
#include "helpers/event_helper.h"
#include "step_one/step_one_session.h"

class QJSEngine;
class QQmlEngine;

namespace ekyc {

class ModuleContext;
class StepFourApi;

// The state of all of step four: step 4.1 (personal details and addresses), step 4.2 (cards,
// digital banking, branch, referrer) and the final confirmation. One holder for the module's
// lifetime; every setter notifies, except setDaoNumber. The operations of each screen live in
// their own file (ekyc_step_four_notifier_<screen>.cpp) and their own section below.
//
// The records that loads fill (the requests, the leads, the catalogues) are unset until their
// load: reading one before is a programming error and throws std::logic_error. Screens test the
// loaded flags first.
class EKycStepFourNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool errorGender READ errorGender NOTIFY changed)
    Q_PROPERTY(int receiveCardAt READ receiveCardAt NOTIFY changed)
    Q_PROPERTY(bool isReceiveAtCurrentAddressProvinceError READ isReceiveAtCurrentAddressProvinceError NOTIFY changed)
    Q_PROPERTY(bool isReceiveAtCurrentAddressDistrictError READ isReceiveAtCurrentAddressDistrictError NOTIFY changed)
    Q_PROPERTY(bool isReceiveAtCurrentAddressWardError READ isReceiveAtCurrentAddressWardError NOTIFY changed)
    Q_PROPERTY(bool isReceiveAtCurrentAddressAddressError READ isReceiveAtCurrentAddressAddressError NOTIFY changed)
    Q_PROPERTY(bool residentalFourPointOneAddressError READ residentalFourPointOneAddressError NOTIFY changed)
    Q_PROPERTY(bool currentFourPointOneAddressError READ currentFourPointOneAddressError NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool usePermantAddressAsCurrentAddress READ usePermantAddressAsCurrentAddress NOTIFY changed)
    Q_PROPERTY(int selectedUsesIndex READ selectedUsesIndex NOTIFY changed)
    Q_PROPERTY(bool leadInfo42Loaded READ leadInfo42Loaded NOTIFY changed)
    Q_PROPERTY(bool leadInfo41Loaded READ leadInfo41Loaded NOTIFY changed)
    Q_PROPERTY(bool shouldEnableUserNameRegisterOmbra READ shouldEnableUserNameRegisterOmbra NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString userNameError READ userNameError NOTIFY changed)
    Q_PROPERTY(QString errCardRegister READ errCardRegister NOTIFY changed)
    // the last check found several cards on offer and none chosen (until one is)
    Q_PROPERTY(bool cardChoiceMissing READ cardChoiceMissing NOTIFY changed)
    Q_PROPERTY(int openVirtualCard READ openVirtualCard NOTIFY changed)
    Q_PROPERTY(QString errorVirtualCard READ errorVirtualCard NOTIFY changed)
    Q_PROPERTY(QString answerError READ answerError NOTIFY changed)
    Q_PROPERTY(bool errorReceiveCardBrannchCode READ errorReceiveCardBrannchCode NOTIFY changed)
    Q_PROPERTY(int openPrimeCard READ openPrimeCard NOTIFY changed)
    Q_PROPERTY(QString daoName READ daoName NOTIFY changed)
    Q_PROPERTY(QString daoNumber READ daoNumber NOTIFY changed)
    Q_PROPERTY(bool isDaoEditable READ isDaoEditable NOTIFY changed)
    Q_PROPERTY(QString daoError READ daoError NOTIFY changed)
    Q_PROPERTY(bool isRegisteringOtp READ isRegisteringOtp NOTIFY changed)
    // the catalogues as the pickers take them (empty until loaded)
    Q_PROPERTY(ekyc::ProvinceCatalogue provinceCatalogue READ provinceCatalogue NOTIFY changed)
    Q_PROPERTY(ekyc::ProvinceCatalogue provinceCatalogueHasBranch READ provinceCatalogueHasBranch NOTIFY changed)
    // grows with every notification: the screens' fields take it as their identity
    Q_PROPERTY(int revision READ revision NOTIFY changed)

    // ---- step 4.1, what its screen shows ("" or -1 until loaded) -------------------------------
    // the gender button selected: 0 for "0", 1 for "1", -1 for none
    Q_PROPERTY(int genderIndex READ genderIndex NOTIFY changed)
    // the United States answer selected: 0 "Không" (false), 1 "Có" (true), -1 before the load
    Q_PROPERTY(int usCitizenIndex READ usCitizenIndex NOTIFY changed)
    Q_PROPERTY(QString residentialProvinceCode READ residentialProvinceCode NOTIFY changed)
    Q_PROPERTY(QString residentialDistrictCode READ residentialDistrictCode NOTIFY changed)
    Q_PROPERTY(QString residentialWardCode READ residentialWardCode NOTIFY changed)
    Q_PROPERTY(QString residentialAddress READ residentialAddress NOTIFY changed)
    Q_PROPERTY(QString currentProvinceCode READ currentProvinceCode NOTIFY changed)
    Q_PROPERTY(QString currentDistrictCode READ currentDistrictCode NOTIFY changed)
    Q_PROPERTY(QString currentWardCode READ currentWardCode NOTIFY changed)
    Q_PROPERTY(QString currentAddress READ currentAddress NOTIFY changed)

public:
    static EKycStepFourNotifier *create(QQmlEngine *, QJSEngine *);

    bool errorGender() const { return m_errorGender; }
    int receiveCardAt() const { return m_receiveCardAt; }
    bool isReceiveAtCurrentAddressProvinceError() const { return m_isReceiveAtCurrentAddressProvinceError; }
    bool isReceiveAtCurrentAddressDistrictError() const { return m_isReceiveAtCurrentAddressDistrictError; }
    bool isReceiveAtCurrentAddressWardError() const { return m_isReceiveAtCurrentAddressWardError; }
    bool isReceiveAtCurrentAddressAddressError() const { return m_isReceiveAtCurrentAddressAddressError; }
    bool residentalFourPointOneAddressError() const { return m_residentalFourPointOneAddressError; }
    bool currentFourPointOneAddressError() const { return m_currentFourPointOneAddressError; }
    bool isLoading() const { return m_isLoading; }
    bool usePermantAddressAsCurrentAddress() const { return m_usePermantAddressAsCurrentAddress; }
    int selectedUsesIndex() const { return m_selectedUsesIndex; }
    bool leadInfo42Loaded() const { return m_leadInfo42Loaded; }
    bool leadInfo41Loaded() const { return m_leadInfo41Loaded; }
    bool shouldEnableUserNameRegisterOmbra() const { return m_shouldEnableUserNameRegisterOmbra; }
    const QString &emailError() const { return m_emailError; }
    const QString &userNameError() const { return m_userNameError; }
    const QString &errCardRegister() const { return m_errCardRegister; }
    bool cardChoiceMissing() const { return m_cardChoiceMissing; }
    int openVirtualCard() const { return m_openVirtualCard; }
    const QString &errorVirtualCard() const { return m_errorVirtualCard; }
    const QString &answerError() const { return m_answerError; }
    bool errorReceiveCardBrannchCode() const { return m_errorReceiveCardBrannchCode; }
    int openPrimeCard() const { return m_openPrimeCard; }
    const QList<EKycCard> &cards() const { return m_cards; }
    enum class CardsLoad { loading, loaded, failed };
    CardsLoad cardsLoad() const { return m_cardsLoad; }
    const QString &daoName() const { return m_daoName; }
    const QString &daoNumber() const { return m_daoNumber; }
    bool isDaoEditable() const { return m_isDaoEditable; }
    const QString &daoError() const { return m_daoError; }
    bool isRegisteringOtp() const { return m_isRegisteringOtp; }
    int revision() const { return m_revision; }

    const FourPointOneRequestModel &fourPointOneRequestModel() const;
    const FourPointTwoRequestModel &fourPointTwoRequestModel() const;
    const LeadInfoResponseModel &leadInfoResponseModel() const;
    const LeadInfoResponseModel41 &leadInfoResponseModel41() const;
    const QList<ProvinceInfos> &provinceInfos() const;
    const QList<ProvinceInfos> &provinceInfosHasBrannch() const;
    ProvinceCatalogue provinceCatalogue() const { return {m_provinceInfos.value_or(QList<ProvinceInfos>())}; }
    ProvinceCatalogue provinceCatalogueHasBranch() const { return {m_provinceInfosHasBrannch.value_or(QList<ProvinceInfos>())}; }

    // ---- setters (each notifies, except setDaoNumber) -----------------------------------------
    Q_INVOKABLE void setErrorGender(bool flag);
    Q_INVOKABLE void setSelectedUsesIndex(int index);
    Q_INVOKABLE void setUsePermantAddressAsCurrentAddress(bool flag);
    Q_INVOKABLE void setResidentalFourPointOneAddressError(bool flag);
    Q_INVOKABLE void setCurrentFourPointOneAddressError(bool flag);
    Q_INVOKABLE void setIsLoading(bool flag);
    Q_INVOKABLE void setDaoNumber(const QString &text) { m_daoNumber = text; }   // no notification
    Q_INVOKABLE void setOpenPrimeCard(int index);
    Q_INVOKABLE void setReceiveCardAt(int index);
    Q_INVOKABLE void setShouldEnableUserNameRegisterOmbra(bool flag);
    Q_INVOKABLE void setOpenVirtualCard(int index);
    Q_INVOKABLE void setIsReceiveAtCurrentAddressAddressError(bool flag);
    // these clear their message or flag
    Q_INVOKABLE void setErrCardRegister();
    Q_INVOKABLE void setErrorReceiveCardBrannchCode();
    Q_INVOKABLE void setIsReceiveAtCurrentAddressProvinceError();
    Q_INVOKABLE void setIsReceiveAtCurrentAddressDistrictError();
    Q_INVOKABLE void setIsReceiveAtCurrentAddressWardError();
    Q_INVOKABLE void setErrorVirtualCard();

    // ---- step 4.1 (ekyc_step_four_notifier_point_one.cpp) --------------------------------------
    // Loads the step 4.1 lead and both catalogues and builds the request from the lead. A failed
    // call ends the load (its toast is shown) with leadInfo41Loaded false; the result says
    // whether everything loaded.
    QCoro::Task<bool> loadLeadInfo41();
    // Whether the answers may be sent; raises errorGender when no gender is chosen.
    Q_INVOKABLE bool validateFourPointOne();
    // Validates and sends step 4.1; on success opens "/step_four_point_two".
    QCoro::Task<void> submitFourPointOne();
    Q_INVOKABLE void submit() { submitFourPointOne(); }
    Q_INVOKABLE void checkUsePermantAddressAsCurrentAddress();

    // What the step 4.1 screen reports. A text edit (`…Edited`) drops the field's error, as the
    // field drops its error line at the first key, without a notification: a later rebuild must not
    // bring back an error about the text as it was. Leaving the field checks it again.
    Q_INVOKABLE void chooseGender(const QString &tag);
    Q_INVOKABLE void chooseUSCitizen(const QString &tag);
    Q_INVOKABLE void chooseUses(int index);
    Q_INVOKABLE void residentialProvinceChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void residentialDistrictChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void residentialWardChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void residentialAddressEdited(const QString &text);   // no notification
    Q_INVOKABLE void residentialAddressLostFocus();
    Q_INVOKABLE void currentProvinceChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void currentDistrictChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void currentWardChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void currentAddressEdited(const QString &text);       // no notification
    Q_INVOKABLE void currentAddressLostFocus();
    // The step indicator's back arrow: back to the liveness instructions.
    Q_INVOKABLE void backFromFourPointOne();

    // ---- step 4.2 (ekyc_step_four_notifier_point_two.cpp) --------------------------------------
    // Loads the step 4.2 lead and both catalogues and builds the request from the lead; starts
    // the first referrer look-up. A failed call ends the load (its toast is shown) with
    // leadInfo42Loaded false; the result says whether everything loaded.
    QCoro::Task<bool> loadLeadInfo42();
    // Loads the card catalogue into cards(); cardsLoad() says where that stands (a failure is
    // kept, so the screen can offer to load again).
    QCoro::Task<void> getListCards();
    // Looks the referrer code daoNumber up (only a code of 4 to 6 characters is asked about).
    QCoro::Task<void> getDAO();
    Q_INVOKABLE void lookUpDao() { getDAO(); }
    Q_INVOKABLE void validateEmail();
    Q_INVOKABLE static bool isEmailValid(const QString &text);
    Q_INVOKABLE bool validateUsernameOMBRA();
    // Checks every answer of step 4.2, raising the error fields; the toast (and, for a card not
    // chosen among several, the reminder dialog) when something is missing.
    Q_INVOKABLE bool validateFourPointTwo();
    // Validates and sends step 4.2; on success opens the final confirmation.
    QCoro::Task<void> submitFourPointTwo();
    Q_INVOKABLE void submitPointTwo() { submitFourPointTwo(); }

    // What the step 4.2 screen reports (text edits as on step 4.1).
    Q_INVOKABLE void userNameEdited(const QString &text);   // stored trimmed, no notification
    Q_INVOKABLE void emailEdited(const QString &text);      // stored trimmed, no notification
    Q_INVOKABLE void choosePrimeCard(int index);            // 0 "Có", 1 "Không"
    Q_INVOKABLE void chooseCard(const QString &cardType);   // a card of the chooser
    Q_INVOKABLE void chooseVirtualCard(int index);          // 0 "Có", 1 "Không"
    Q_INVOKABLE void chooseSecretQuestion(const QString &code);
    Q_INVOKABLE void answerEdited(const QString &text);     // no notification
    Q_INVOKABLE void chooseReceiveCardAt(int index);        // 0 current address, 1 branch
    Q_INVOKABLE void deliveryProvinceChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void deliveryDistrictChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void deliveryWardChosen(const ekyc::EKycSearchableListModel &entry);
    Q_INVOKABLE void deliveryDetailEdited(const QString &text);   // no notification
    Q_INVOKABLE void deliveryDetailLostFocus();
    // The branch sections: `delivery` is the kind shown while the card is wanted (B), else A.
    Q_INVOKABLE void branchProvinceChosen(const ekyc::EKycSearchableListModel &entry, bool delivery);
    Q_INVOKABLE void branchDistrictChosen(const ekyc::EKycSearchableListModel &entry, bool delivery);
    Q_INVOKABLE void branchChosen(const ekyc::EKycSearchableListModel &entry, const QString &address,
                                  const QString &name);
    // The top bar's back button: back to step 4.1.
    Q_INVOKABLE void backFromFourPointTwo();

    int genderIndex() const;
    int usCitizenIndex() const;
    QString residentialProvinceCode() const;
    QString residentialDistrictCode() const;
    QString residentialWardCode() const;
    QString residentialAddress() const;
    QString currentProvinceCode() const;
    QString currentDistrictCode() const;
    QString currentWardCode() const;
    QString currentAddress() const;

    // ---- the final confirmation and the success (ekyc_step_four_notifier_final.cpp) ------------
    // "Xác nhận" of the final confirmation: asks the service for the final OTP and, when it is
    // sent, keeps its session in step one and opens the OTP screen in its step-four mode.
    // Ignored while a request is in flight (isRegisteringOtp).
    QCoro::Task<void> registerOTPFinalStep();
    // The success screen's analytics: "REGISTER_eKYC_SUCCESS_ALL", and "REGISTER_eKYC_SUCCESS"
    // too when no referrer was confirmed. Reads the step 4.1 lead first; any failure sends nothing.
    QCoro::Task<void> logEventEkycSuccess(QString accountNumber, QString accountNumberTransactionId);
    // The success events' values, in their order: "cus_type", "account_type", "transactionid".
    static QList<EventKeyValue> successEventValues(const QString &isEtb, const QString &accountNumber,
                                                   const QString &accountNumberTransactionId);

signals:
    void changed();

private:
    // Only the state container makes one (QML takes it through create(), never by constructing).
    friend class StateContainer;
    EKycStepFourNotifier(ModuleContext &context, HolderRef<StepOneSession> stepOne, HolderRef<OtpResendLimit> otp)
        : m_context(context), m_stepOne(std::move(stepOne)), m_otp(std::move(otp))
    {
    }

    void notify()
    {
        ++m_revision;
        emit changed();
    }
    // The endpoint group of every call of step four.
    StepFourApi api();

    // step 4.1: a province (level 0), district (1) or ward (2) chosen for the permanent or the
    // current address
    void placeChosen(bool residential, int level, const EKycSearchableListModel &entry);
    // step 4.2: the card choice kept consistent with the offer (see the operations' file)
    void reconcileCardChoice();
    // step 4.2: the reminder to choose one of several cards; one at a time, however often the
    // customer presses "Tiếp tục" while it is up
    QCoro::Task<void> showDialogChooseCard();
    // step 4.2 sent: the one place that opens the final confirmation
    void openFinalConfirmation();
    FourPointTwoRequestModel *request42() { return m_fourPointTwoRequestModel ? &*m_fourPointTwoRequestModel : nullptr; }

    bool m_errorGender = false;
    int m_receiveCardAt = 0;   // 0 current address, 1 branch
    bool m_isReceiveAtCurrentAddressProvinceError = false;
    bool m_isReceiveAtCurrentAddressDistrictError = false;
    bool m_isReceiveAtCurrentAddressWardError = false;
    bool m_isReceiveAtCurrentAddressAddressError = false;
    bool m_residentalFourPointOneAddressError = false;
    bool m_currentFourPointOneAddressError = false;
    bool m_isLoading = false;
    bool m_usePermantAddressAsCurrentAddress = true;
    int m_selectedUsesIndex = 0;
    std::optional<FourPointOneRequestModel> m_fourPointOneRequestModel;
    std::optional<FourPointTwoRequestModel> m_fourPointTwoRequestModel;
    bool m_leadInfo42Loaded = false;
    bool m_leadInfo41Loaded = false;
    std::optional<LeadInfoResponseModel> m_leadInfoResponseModel;
    std::optional<QList<ProvinceInfos>> m_provinceInfos;
    std::optional<LeadInfoResponseModel41> m_leadInfoResponseModel41;
    std::optional<QList<ProvinceInfos>> m_provinceInfosHasBrannch;
    bool m_shouldEnableUserNameRegisterOmbra = true;
    QString m_emailError;
    QString m_userNameError;
    QString m_errCardRegister;
    int m_openVirtualCard = -1;   // -1 none, 0 yes, 1 no
    QString m_errorVirtualCard;
    QString m_answerError;
    bool m_errorReceiveCardBrannchCode = false;
    int m_openPrimeCard = -1;     // -1 none, 0 yes, 1 no
    QList<EKycCard> m_cards;
    CardsLoad m_cardsLoad = CardsLoad::loading;
    QString m_daoName;
    QString m_daoNumber;
    bool m_isDaoEditable = true;
    QString m_daoError;
    bool m_isRegisteringOtp = false;
    bool m_cardReminderOpen = false;
    bool m_cardChoiceMissing = false;
    int m_revision = 0;

    ModuleContext &m_context;
    HolderRef<StepOneSession> m_stepOne;
    HolderRef<OtpResendLimit> m_otp;
};

} // namespace ekyc
