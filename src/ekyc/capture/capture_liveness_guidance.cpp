/*
 * Turns liveness outcome names and head-turn step numbers into text keys, and works out the
 * address the video is uploaded to. The two key functions are pure lookups that return keys, not
 * translated text. The address depends on the liveness type in the context's configuration, which
 * is read anew on each call.
 */
#include "capture/capture_liveness_guidance.h"

#include <QHash>

#include "face_capture/head_turn.h"
#include "apis/api_znt_helper.h"
#include "context/module_context.h"
#include "helpers/app_config.h"

namespace ekyc::captureliveness {

QString outcomeKey(const QString &name)
{
    // Built once, on the first call. COVER and HAND share one key, so the customer sees the same
    // hint for both.
    static const QHash<QString, QString> keys{
        {QStringLiteral("MASK"), QStringLiteral("capture_liveness_take_off_mask")},
        {QStringLiteral("COVER"), QStringLiteral("capture_liveness_face_covered")},
        {QStringLiteral("HAND"), QStringLiteral("capture_liveness_face_covered")},
        {QStringLiteral("SUNGLASSES"), QStringLiteral("capture_liveness_take_off_sunglasses")},
        {QStringLiteral("TWO_FACE"), QStringLiteral("capture_liveness_two_face")},
        {QStringLiteral("SMALL_FACE"), QStringLiteral("capture_liveness_move_face_closer")},
        {QStringLiteral("VALID"), QStringLiteral("capture_liveness_click_button_record")},
        {QStringLiteral("NO_FACE"), QStringLiteral("capture_liveness_put_face_into_frame")},
    };
    // The match is exact and case-sensitive: "MASK" finds its key, while "mask" gives the empty
    // default.
    return keys.value(name);
}

QString stepKey(int livenessStep)
{
    switch (livenessStep) {
    case headturn::turnLeft: return QStringLiteral("capture_liveness_turn_face_left");
    case headturn::turnRight: return QStringLiteral("capture_liveness_turn_face_right");
    case headturn::holdStill: return QStringLiteral("capture_liveness_keep_face_still");
    // Any number without its own case gets the centre hint, so a step is never without a key.
    default: return QStringLiteral("capture_liveness_face_center");
    }
}

QString uploadPath(ModuleContext &context)
{
    const QString type = context.config().livenessType().value_or(QString());
    if (type == QLatin1String("OPEN_CARD")) return QStringLiteral("rest/v1/services/liveness?action=verify");
    if (type == QLatin1String("UPDATE_REGISTER_FACE_ID")) return ApiZNTHelper(context).parsePath(QStringLiteral("RegisterFaceId"));
    return {};
}

} // namespace ekyc::captureliveness
