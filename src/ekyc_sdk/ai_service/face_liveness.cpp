/*
 * Passes the base class either the given interpreter or this class's own asset, printing a line on
 * Android when none is given.
 */
#include "face_liveness.h"

#include "utils/sdk_console.h"
#include "utils/sdk_platform.h"

namespace ekyc_sdk {

void FaceLiveness::_loadModel(Interpreter *interpreter)
{
    if (!interpreter && SdkPlatformInfo::isAndroid())
        console(QStringLiteral("init model"));
    load(interpreter, modelAsset);
}

} // namespace ekyc_sdk
