#pragma once
#include <cstddef>
#include <cstdint>

// The vector kernel of the YUV 4:2:0 conversion (yuv420_converter.h), for the best instruction
// set of the processor the program runs on.
namespace ekyc_sdk::yuv420::simd {

// Converts the longest prefix of one or two luma rows (which share one chroma row) that whole
// vectors cover and returns its length in pixels; the caller converts the rest.
// secondLuma and secondOut are null for a single row. available: bytes of each chroma plane from
// u (or v) on: no load reads past them.
int convertRowPair(const std::uint8_t *luma, const std::uint8_t *secondLuma, const std::uint8_t *u, const std::uint8_t *v,
                   std::size_t available, int uvPixelStride, int width, std::uint32_t *out, std::uint32_t *secondOut);

} // namespace ekyc_sdk::yuv420::simd
