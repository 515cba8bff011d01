#include "yuv420_converter.h"

#include <algorithm>

#include "image/yuv420_simd.h"

namespace ekyc_sdk::yuv420 {

namespace {

inline std::uint32_t clampByte(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

// Pixels first … width − 1 of one row, one at a time.
void convertTail(const std::uint8_t *luma, const std::uint8_t *u, const std::uint8_t *v, int uvPixelStride, int first,
                 int width, std::uint32_t *out)
{
    for (int x = first; x < width; ++x) {
        const std::size_t index = static_cast<std::size_t>(uvPixelStride) * static_cast<std::size_t>(x / 2);
        const int y = luma[x], cu = u[index], cv = v[index];
        out[x] = 0xFF000000u | (clampByte(y + blueOffset(cu)) << 16) | (clampByte(y + greenOffset(cu, cv)) << 8)
               | clampByte(y + redOffset(cv));
    }
}

} // namespace

void convertRows(const Planes &planes, int firstRow, int rowCount, std::uint32_t *out)
{
    // Rows rather than the columns-first walk of the formula: the result is the same pixel for
    // pixel and the memory is read in order. The two rows of a chroma row go together, so that
    // its offsets are worked out once.
    const auto lumaRow = [&](int row) { return planes.luma + static_cast<std::size_t>(row) * static_cast<std::size_t>(planes.lumaStride); };
    const auto outRow = [&](int row) { return out + static_cast<std::size_t>(row - firstRow) * static_cast<std::size_t>(planes.width); };
    for (int row = firstRow; row < firstRow + rowCount;) {
        const bool pair = row % 2 == 0 && row + 1 < firstRow + rowCount;
        const std::size_t chromaRow = static_cast<std::size_t>(planes.uvRowStride) * static_cast<std::size_t>(row / 2);
        const std::uint8_t *u = planes.u + chromaRow, *v = planes.v + chromaRow;
        const int done = simd::convertRowPair(lumaRow(row), pair ? lumaRow(row + 1) : nullptr, u, v,
                                              planes.chromaBytes - chromaRow, planes.uvPixelStride, planes.width, outRow(row),
                                              pair ? outRow(row + 1) : nullptr);
        for (int r = row; r < row + (pair ? 2 : 1); ++r)
            convertTail(lumaRow(r), u, v, planes.uvPixelStride, done, planes.width, outRow(r));
        row += pair ? 2 : 1;
    }
}

void convert(const Planes &planes, std::uint32_t *out)
{
    convertRows(planes, 0, planes.height, out);
}

} // namespace ekyc_sdk::yuv420
