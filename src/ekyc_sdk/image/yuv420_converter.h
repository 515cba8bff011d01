#pragma once
#include <cstddef>
#include <cstdint>

namespace ekyc_sdk::yuv420 {

// The integer form of ImageUtils::yuv2rgb: R = clamp(y + redOffset(v)), G = clamp(y +
// greenOffset(u, v)), B = clamp(y + blueOffset(u)). Every term of yuv2rgb is a multiple of
// 2^-17 far inside a double's precision, so its sums are exact and "round half away from zero"
// of y + offset equals y + floor(offset + 0.5) wherever the result is not clamped to 0; the
// offsets below are those floors, computed in integers. Bit-exact to yuv2rgb for all inputs.
inline int redOffset(int v) { return (v * 1436 - 179 * 1024 + 512) >> 10; }
inline int greenOffset(int u, int v) { return (17760256 - u * 46549 - v * 93604) >> 17; } // 135.5 × 2^17
inline int blueOffset(int u) { return (u * 1814 - 227 * 1024 + 512) >> 10; }

// A frame's planes. lumaStride ≥ width; the caller has checked every index is inside its
// plane; chromaBytes is the size of the shorter chroma plane (no read goes past it).
struct Planes {
    const std::uint8_t *luma = nullptr;
    int lumaStride = 0;
    const std::uint8_t *u = nullptr;
    const std::uint8_t *v = nullptr;
    std::size_t chromaBytes = 0;
    int uvRowStride = 0;
    int uvPixelStride = 1;
    int width = 0;
    int height = 0;
};

// Converts rows firstRow … firstRow + rowCount − 1 into out, packed width words apart.
void convertRows(const Planes &planes, int firstRow, int rowCount, std::uint32_t *out);

// Converts the whole frame into out (width × height words).
void convert(const Planes &planes, std::uint32_t *out);

} // namespace ekyc_sdk::yuv420
