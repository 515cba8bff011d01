#pragma once

namespace ekyc_sdk {

// How the face detector's raw output is decoded.
struct OptionsFace {
    int numClasses = 1;
    int numBoxes = 896;
    int numCoords = 16;
    int keypointCoordOffset = 4;
    double scoreClippingThresh = 100.0;
    double minScoreThresh = 0.8;
    int numKeypoints = 6;
    int numValuesPerKeypoint = 2;
    int boxCoordOffset = 0;
    // Divisors of the raw values: the model's input size. The detector replaces them by the
    // input width and height it reads from the loaded model (128 for the short-range model).
    double xScale = 256.0;
    double yScale = 256.0;
    double wScale = 256.0;
    double hScale = 256.0;
    bool applyExponentialOnBoxSize = false;
    bool reverseOutputOrder = true; // a raw box starts x-centre, y-centre, width, height
    bool sigmoidScore = true;
    bool flipVertically = false;
};

} // namespace ekyc_sdk
