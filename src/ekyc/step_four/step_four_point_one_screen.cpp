#include "step_four_point_one_screen.h"

#include "ekyc_step_four_notifier.h"
#include "global_loader.h"
#include "state_container.h"
#include "step_four_point_one_choices.h"

#include <QPointer>

namespace ekyc {
namespace {

// The holder lives as long as the module; the screen may close before the load ends, but the
// overlay it showed is hidden all the same.
QCoro::Task<void> loadBehindOverlay(EKycStepFourNotifier &holder, QPointer<StepFourPointOneScreen> screen,
                                    std::function<void(bool)> done)
{
    GlobalLoader::show();
    const bool loaded = co_await holder.loadLeadInfo41();
    GlobalLoader::hide();
    if (screen) done(loaded);
}

} // namespace

StepFourPointOneScreen::StepFourPointOneScreen(QObject *parent)
    : StepFourPointOneScreen(StateContainer::shared().get<EKycStepFourNotifier>(), parent)
{
}

StepFourPointOneScreen::StepFourPointOneScreen(EKycStepFourNotifier &holder, QObject *parent)
    : QObject(parent), m_holder(holder)
{
}

QList<EKycCheckedButtonModel> StepFourPointOneScreen::genderItems() const { return genderChoices(); }
QList<EKycCheckedButtonModel> StepFourPointOneScreen::usCitizenItems() const { return usCitizenChoices(); }
QList<EKycDropDownButtonModel> StepFourPointOneScreen::usesItems() const { return accountPurposeChoices(); }

void StepFourPointOneScreen::load()
{
    setLoadFailed(false);
    loadBehindOverlay(m_holder, this, [this](bool loaded) { setLoadFailed(!loaded); });
}

void StepFourPointOneScreen::setLoadFailed(bool failed)
{
    if (m_loadFailed == failed) return;
    m_loadFailed = failed;
    emit loadFailedChanged();
}

} // namespace ekyc
