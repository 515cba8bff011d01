/*
 * Maps a frame's format group to a fixed text; a value outside the enumerators also ends as
 * "unknown".
 */
#include "camera_image.h"

namespace ekyc_sdk {

QString formatGroupName(ImageFormatGroup group)
{
    // Without a default label, compilers can warn about an unhandled enumerator.
    switch (group) {
    case ImageFormatGroup::yuv420: return QStringLiteral("yuv420");
    case ImageFormatGroup::bgra8888: return QStringLiteral("bgra8888");
    case ImageFormatGroup::jpeg: return QStringLiteral("jpeg");
    case ImageFormatGroup::nv21: return QStringLiteral("nv21");
    case ImageFormatGroup::unknown: break;
    }
    return QStringLiteral("unknown");
}

} // namespace ekyc_sdk
