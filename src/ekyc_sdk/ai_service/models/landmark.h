#pragma once

namespace ekyc_sdk {

// A facial landmark in fractions of the analysed image's width and height.
struct Landmark {
    double x = 0;
    double y = 0;
};

} // namespace ekyc_sdk
