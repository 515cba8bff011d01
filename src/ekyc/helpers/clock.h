#pragma once
// The module's clock is the analysis package's: one Clock for every wait of the module and of the
// face pipeline. The running module's is ModuleContext::clock(); tests give a ManualClock.
#include "utils/clock.h"

namespace ekyc {

using ekyc_sdk::Clock;
using ekyc_sdk::ManualClock;
using ekyc_sdk::SystemClock;
using ekyc_sdk::TimerHandle;

} // namespace ekyc
