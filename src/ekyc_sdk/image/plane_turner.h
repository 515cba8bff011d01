#pragma once
#include <cstddef>
#include <cstdint>

namespace ekyc_sdk {

// One plane of 8-bit samples: height rows rowStride bytes apart, width samples step bytes apart
// in a row (2 for Android's interleaved chroma); available bytes can be read from bytes on.
struct BytePlane {
    const std::uint8_t *bytes = nullptr;
    std::size_t available = 0;
    int rowStride = 0;
    int step = 1;
    int width = 0;
    int height = 0;
};

// Writes the plane turned clockwise by 90° (quarterTurns 1) or 270° (quarterTurns 3) into out:
// width rows of height packed samples. Turning the 1.5 bytes per pixel of a YUV frame, in 8 × 8
// blocks, costs a fraction of turning its 4-byte RGBA pixels.
void turnBytePlane(const BytePlane &plane, int quarterTurns, std::uint8_t *out);

} // namespace ekyc_sdk
