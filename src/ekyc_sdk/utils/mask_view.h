#pragma once

namespace ekyc_sdk {

// The guide window on screen, in logical pixels.
struct MaskView {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

} // namespace ekyc_sdk
