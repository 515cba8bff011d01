#pragma once
#include <QSize>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ekyc_sdk {

// The size of a picture turned clockwise by quarterTurns × 90°.
inline QSize turnedSize(int width, int height, int quarterTurns)
{
    return quarterTurns % 2 ? QSize(height, width) : QSize(width, height);
}

// Writes a width × height picture, produced band by band, turned clockwise by quarterTurns × 90°
// (0 to 3) into out, the packed rows of the turned picture; the same pixel moves as
// ImageUtils::copyRotate. produce(firstRow, rowCount, rows) writes rowCount upright rows,
// packed width words apart, into rows. A quarter turn scatters each upright row down a column,
// so rows are produced 16 at a time into band (kept by the caller, reused) and each column
// segment of 16 pixels is written as one cache line.
template <typename Produce>
void writeTurned(int width, int height, int quarterTurns, std::vector<std::uint32_t> &band, std::uint32_t *out,
                 Produce &&produce)
{
    if (quarterTurns == 0) {
        produce(0, height, out);
        return;
    }
    constexpr int bandRows = 32;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    band.resize(w * bandRows);
    for (int first = 0; first < height; first += bandRows) {
        const int rows = std::min(bandRows, height - first);
        produce(first, rows, band.data());
        if (quarterTurns == 2) { // (x, y) → (width − 1 − x, height − 1 − y)
            for (int r = 0; r < rows; ++r) {
                const std::uint32_t *source = band.data() + static_cast<std::size_t>(r) * w;
                std::reverse_copy(source, source + w, out + (h - 1 - static_cast<std::size_t>(first + r)) * w);
            }
            continue;
        }
        for (std::size_t x = 0; x < w; ++x) {
            // 90°: (x, y) → (height − 1 − y, x); 270°: (x, y) → (y, width − 1 − x).
            std::uint32_t *column = quarterTurns == 1 ? out + x * h + (h - 1 - static_cast<std::size_t>(first))
                                                      : out + (w - 1 - x) * h + static_cast<std::size_t>(first);
            const std::ptrdiff_t step = quarterTurns == 1 ? -1 : 1;
            for (int r = 0; r < rows; ++r)
                column[step * r] = band[static_cast<std::size_t>(r) * w + x];
        }
    }
}

} // namespace ekyc_sdk
