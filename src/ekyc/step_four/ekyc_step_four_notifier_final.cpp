// Step four's last operations: the final OTP request of the confirmation, and the success
// analytics that the success screen asks for.
#include "step_four/ekyc_step_four_notifier.h"

#include "apis/step_four_api.h"
#include "context/module_context.h"
#include "helpers/console.h"
#include "navigation/navigator_helper.h"

namespace ekyc {

QCoro::Task<void> EKycStepFourNotifier::registerOTPFinalStep()
{
    if (m_isRegisteringOtp) co_return;   // one request at a time: a second press waits for the first
    m_isRegisteringOtp = true;
    notify();
    std::optional<StepOneResponseModel> reply;
    try {
        reply = co_await api().registerOTPFinalStep();
    } catch (const std::exception &error) {
        // the endpoint has shown its toast; the confirmation stays for another try
        console(QStringLiteral("Requesting the final OTP failed: ") + QString::fromUtf8(error.what()));
    }
    m_isRegisteringOtp = false;
    if (reply && reply->status == QLatin1String("SUCCESS")) {
        m_stepOne->setSessionToConfirmed(reply->data.sessionToConfirmed);
        m_otp->startNewOtp();
        QVariantMap arguments;
        arguments.insert(QStringLiteral("errorCode"), QStringLiteral("LEAD-01"));
        m_context.navigation().pushNamed(QStringLiteral("/otp_step_four"), arguments);
    }
    notify();
}

QList<EventKeyValue> EKycStepFourNotifier::successEventValues(const QString &isEtb, const QString &accountNumber,
                                                              const QString &accountNumberTransactionId)
{
    QString accountType = QStringLiteral("esodep");
    if (accountNumber.isEmpty())
        accountType = QStringLiteral("esothuong");
    else if (accountNumber.size() == 10 && accountNumber.startsWith(QLatin1Char('0')))
        accountType = QStringLiteral("phonenumber");
    return {{QStringLiteral("cus_type"), isEtb == QLatin1String("true") ? QStringLiteral("no") : QStringLiteral("yes")},
            {QStringLiteral("account_type"), accountType},
            {QStringLiteral("transactionid"), accountNumberTransactionId}};
}

QCoro::Task<void> EKycStepFourNotifier::logEventEkycSuccess(QString accountNumber, QString accountNumberTransactionId)
{
    try {
        const LeadInfoResponseModel41 lead = co_await api().getLeadInfo41();
        if (lead.status != QLatin1String("SUCCESS")) co_return;   // a refused read is a failure too
        const QList<EventKeyValue> values = successEventValues(lead.data.isEtb, accountNumber, accountNumberTransactionId);
        m_context.events().registerEvents(QStringLiteral("REGISTER_eKYC_SUCCESS_ALL"), values);
        // the success without a confirmed referrer is counted on its own as well
        if (m_daoNumber.isEmpty() || !m_daoError.isEmpty())
            m_context.events().registerEvents(QStringLiteral("REGISTER_eKYC_SUCCESS"), values);
    } catch (const std::exception &error) {
        console(QStringLiteral("Sending the success events failed: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace ekyc
