// The module's features are the folders named in src/ekyc/features.def; each defines
// `Feature <folder>_feature()` in <folder>/<folder>_feature.cpp.
#include "app/ekyc_module.h"

namespace ekyc {

#define EKYC_FEATURE(folder) Feature folder##_feature();
#include EKYC_FEATURE_LIST
#undef EKYC_FEATURE

std::vector<Feature> moduleFeatures()
{
    return {
#define EKYC_FEATURE(folder) folder##_feature(),
#include EKYC_FEATURE_LIST
#undef EKYC_FEATURE
    };
}

} // namespace ekyc
