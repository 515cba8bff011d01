#pragma once
#include <QString>

namespace ekyc::headturn {

// The head-turn steps while the face video records: centre, then turn left, turn right, hold still.
// Before the first reading the step is `none`.
enum Step { none = 0, centre = -1, turnLeft = 1, turnRight = 2, holdStill = 3 };

// The step after a detection outcome. A valid face below `holdStill` follows the head pose
// (the head-turn percentage, −100..100): below −50 asks to turn right, above 50 to hold still,
// anything else to turn left. The steps are not forced in order, and `holdStill` stays.
inline int nextStep(int step, bool isValid, double percent)
{
    if (!isValid || step >= holdStill) return step;
    if (percent < -50) return turnRight;
    if (percent > 50) return holdStill;
    return turnLeft;
}

} // namespace ekyc::headturn
