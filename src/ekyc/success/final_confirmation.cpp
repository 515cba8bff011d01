/*
 * Handles the taps of the final confirmation: documents and the contract open from here, confirm()
 * starts the OTP request on the shared step-four notifier, and cancel() closes the page. The
 * controller holds nothing but the module context, so whether a request is running is asked of the
 * notifier.
 */
#include "success/final_confirmation.h"

#include "context/module_context.h"
#include "helpers/build_settings.h"
#include "helpers/event_helper.h"
#include "navigation/navigator_helper.h"
#include "navigation/route_table.h"
#include "step_four/ekyc_step_four_notifier.h"
#include "success/open_link.h"

namespace ekyc {

void openFinalConfirmation(ModuleContext &context)
{
    context.navigation().pushOverlay(RouteTable::screenUrl(QStringLiteral("EKycStepFourConfirm.qml")), {});
}

FinalConfirmationController::FinalConfirmationController(QObject *parent)
    : FinalConfirmationController(ModuleContext::requireCurrent(), parent)
{
}

FinalConfirmationController::FinalConfirmationController(ModuleContext &context, QObject *parent)
    : QObject(parent), m_context(context)
{
}

void FinalConfirmationController::openDocument(const QString &name)
{
    openOutside(m_context, QUrl(m_context.settings().document(name)), documentNotFound);
}

void FinalConfirmationController::openContract()
{
    // Pushed as a named route, unlike this page; the contract screen's agree() leaves it through
    // the same navigation object.
    m_context.navigation().pushNamed(QStringLiteral("/ekyc_contract"));
}

void FinalConfirmationController::confirm()
{
    EKycStepFourNotifier &stepFour = m_context.holders().get<EKycStepFourNotifier>();
    if (stepFour.isRegisteringOtp()) return;   // the request in flight answers for both presses
    // Recorded after the check above, so a press during a running request adds no second event.
    m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_TNC_SUCCESS"));
    stepFour.registerOTPFinalStep();
}

void FinalConfirmationController::cancel()
{
    m_context.events().registerEventOnly(QStringLiteral("REGISTER_eKYC_TNC_BACK"));
    // The page never entered the routing history, so only the navigator closes it: the history
    // keeps step 4.2.
    m_context.navigator().pop();
}

} // namespace ekyc
