/*
 * Turns liveness outcome names and head-turn step numbers into the text and sound path to present.
 * Both lookups keep no state besides a constant table, and input they do not know gives a cue of
 * empty strings, not an error.
 */
#include "liveness/liveness_guidance.h"

#include "face_capture/head_turn.h"

#include <QHash>

namespace ekyc::livenessguidance {
namespace {

// For example, sound("closer") gives assets/sounds/closer.mp3.
QString sound(const char *name) { return QStringLiteral("assets/sounds/%1.mp3").arg(QLatin1String(name)); }

} // namespace

OutcomeCue forOutcome(const QString &name)
{
    // Built on the first call and reused after that. HAND gives the same cue as COVER, and VALID
    // has an empty event key because there is no fault to report.
    static const QHash<QString, OutcomeCue> cues = {
        {QStringLiteral("MASK"), {QStringLiteral("Hãy bỏ khẩu trang"), sound("no_mask"), QStringLiteral("Face_covered")}},
        {QStringLiteral("COVER"), {QStringLiteral("Khuôn mặt bị che"), sound("cover"), QStringLiteral("Face_covered")}},
        {QStringLiteral("HAND"), {QStringLiteral("Khuôn mặt bị che"), sound("cover"), QStringLiteral("Face_covered")}},
        {QStringLiteral("SUNGLASSES"), {QStringLiteral("Hãy bỏ kính"), sound("sunglasses"), QStringLiteral("Face_covered")}},
        {QStringLiteral("TWO_FACE"), {QStringLiteral("Nhiều khuôn mặt trong hình"), sound("two_face"), QStringLiteral("Many_Faces")}},
        {QStringLiteral("SMALL_FACE"), {QStringLiteral("Đưa mặt lại gần hơn"), sound("closer"), QStringLiteral("Closer_Face")}},
        {QStringLiteral("NO_FACE"), {lookIntoFrame, sound("no_face"), QStringLiteral("No_Face")}},
        {QStringLiteral("VALID"), {QStringLiteral("Video sẽ tự động bắt đầu, vui lòng giữ nguyên khuôn mặt"), sound("intro"), QString()}},
    };
    // A name that is not in the table yields a default-made cue with all three strings empty.
    return cues.value(name);
}

StepCue forStep(int livenessStep)
{
    switch (livenessStep) {
    case headturn::centre: return {QStringLiteral("Đưa mặt vào giữa khung hình"), sound("center")};
    case headturn::turnLeft: return {QStringLiteral("Quay sang trái"), sound("turn_left")};
    case headturn::turnRight: return {QStringLiteral("Quay sang phải"), sound("turn_right")};
    case headturn::holdStill: return {QStringLiteral("Giữ nguyên khuôn mặt"), sound("stay_still")};
    default: return {};
    }
}

} // namespace ekyc::livenessguidance
