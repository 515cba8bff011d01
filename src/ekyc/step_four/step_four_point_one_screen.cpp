/*
 * Runs the step 4.1 load and keeps whether it failed, while the loaded data stays in the step four
 * holder. load() clears the old failure, starts the holder's load behind the overlay and records
 * the outcome through setLoadFailed(). The choice lists come straight from the fixed tables.
 */
#include "step_four/step_four_point_one_screen.h"

#include "context/module_context.h"
#include "context/state_container.h"
#include "helpers/global_loader.h"
#include "step_four/load_behind_overlay.h"
#include "step_four/ekyc_step_four_notifier.h"
#include "step_four/step_four_point_one_choices.h"

namespace ekyc {

StepFourPointOneScreen::StepFourPointOneScreen(QObject *parent)
    : StepFourPointOneScreen(ModuleContext::requireCurrent(), parent)
{
}

StepFourPointOneScreen::StepFourPointOneScreen(ModuleContext &context, QObject *parent)
    : QObject(parent), m_holder(context.holders().get<EKycStepFourNotifier>()), m_loader(context.loader())
{
}

QList<EKycCheckedButtonModel> StepFourPointOneScreen::genderItems() const { return genderChoices(); }
QList<EKycCheckedButtonModel> StepFourPointOneScreen::usCitizenItems() const { return usCitizenChoices(); }
QList<EKycDropDownButtonModel> StepFourPointOneScreen::usesItems() const { return accountPurposeChoices(); }

void StepFourPointOneScreen::load()
{
    // Cleared first, so a second failure in a row flips the flag again and is signalled again.
    setLoadFailed(false);
    // The load captures the holder, not the screen; only the closing callback uses this.
    loadBehindOverlay(
        m_loader, [holder = &m_holder] { return holder->loadLeadInfo41(); }, this,
        [this](bool loaded) { setLoadFailed(!loaded); });
}

void StepFourPointOneScreen::setLoadFailed(bool failed)
{
    if (m_loadFailed == failed) return;
    m_loadFailed = failed;
    emit loadFailedChanged();
}

} // namespace ekyc
