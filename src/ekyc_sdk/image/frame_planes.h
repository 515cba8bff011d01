#pragma once
#include <cstdint>

#include "image/camera_image.h"
#include "image/yuv420_converter.h"

namespace ekyc_sdk {

// A BGRA frame's pixel bytes: height rows of width pixels B, G, R, A, stride bytes apart.
struct BgraPlane {
    const std::uint8_t *bytes = nullptr;
    std::int64_t stride = 0;
    int width = 0;
    int height = 0;
};

// The frame's planes after checking that every read stays inside them; both throw
// ImageConversionError with the reason otherwise.
yuv420::Planes checkedYuv420Planes(const CameraImage &frame);
BgraPlane checkedBgraPlane(const CameraImage &frame);

// Rows firstRow … firstRow + rowCount − 1 as RGBA words (red and blue exchanged, alpha kept),
// packed width words apart.
void bgraRowsToRgba(const BgraPlane &plane, int firstRow, int rowCount, std::uint32_t *out);

} // namespace ekyc_sdk
