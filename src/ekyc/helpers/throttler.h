#pragma once
// The analysis package's throttle, on a given clock: run() runs the action at once, then drops
// calls until the quiet period has passed; dispose() ends the period.
#include "helpers/clock.h"
#include "utils/throttler.h"

namespace ekyc {

using ekyc_sdk::Throttler;

} // namespace ekyc
