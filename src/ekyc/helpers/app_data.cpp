/*
 * Creates one AppData at the first call and never deletes it, so it outlasts static destruction.
 */
#include "helpers/app_data.h"

namespace ekyc {

AppData &AppData::shared()
{
    static AppData *_shared = new AppData;
    return *_shared;
}

} // namespace ekyc
