#include "yuv420_converter.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ekyc_sdk::yuv420 {

namespace {

inline std::uint32_t clampByte(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

// One output row from its luma row and the chroma offsets of its chroma row, one per pixel.
void convertRow(const std::uint8_t *luma, const std::int16_t *r, const std::int16_t *g, const std::int16_t *b,
                int width, std::uint32_t *out)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi8(static_cast<char>(0xFF));
    for (; x + 16 <= width; x += 16) {
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(luma + x));
        const __m128i yLo = _mm_unpacklo_epi8(y, zero);
        const __m128i yHi = _mm_unpackhi_epi8(y, zero);
        auto channel = [&](const std::int16_t *offset) {
            const __m128i lo = _mm_add_epi16(yLo, _mm_loadu_si128(reinterpret_cast<const __m128i *>(offset + x)));
            const __m128i hi = _mm_add_epi16(yHi, _mm_loadu_si128(reinterpret_cast<const __m128i *>(offset + x + 8)));
            return _mm_packus_epi16(lo, hi); // saturates to 0..255: the clamp
        };
        const __m128i red = channel(r), green = channel(g), blue = channel(b);
        const __m128i rgLo = _mm_unpacklo_epi8(red, green), rgHi = _mm_unpackhi_epi8(red, green);
        const __m128i baLo = _mm_unpacklo_epi8(blue, alpha), baHi = _mm_unpackhi_epi8(blue, alpha);
        auto *dst = reinterpret_cast<__m128i *>(out + x);
        _mm_storeu_si128(dst + 0, _mm_unpacklo_epi16(rgLo, baLo));
        _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(rgLo, baLo));
        _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(rgHi, baHi));
        _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(rgHi, baHi));
    }
#endif
    for (; x < width; ++x) {
        const int y = luma[x];
        out[x] = 0xFF000000u | (clampByte(y + b[x]) << 16) | (clampByte(y + g[x]) << 8) | clampByte(y + r[x]);
    }
}

} // namespace

void convert(const std::uint8_t *luma, int lumaStride, const std::uint8_t *u, const std::uint8_t *v,
             int uvRowStride, int uvPixelStride, int width, int height, std::uint32_t *out)
{
    // Rows rather than the columns-first walk of the formula: the result is the same pixel for
    // pixel and the memory is read in order. Offsets are computed once per chroma row.
    std::vector<std::int16_t> offsets(static_cast<std::size_t>(width) * 3 + 16);
    std::int16_t *r = offsets.data(), *g = r + width, *b = g + width;
    for (int row = 0; row < height; ++row) {
        if (row % 2 == 0) {
            const std::size_t chromaRow = static_cast<std::size_t>(uvRowStride) * static_cast<std::size_t>(row / 2);
            for (int x = 0; x < width; x += 2) {
                const std::size_t index = chromaRow + static_cast<std::size_t>(uvPixelStride) * static_cast<std::size_t>(x / 2);
                const int cu = u[index], cv = v[index];
                const auto ro = static_cast<std::int16_t>(redOffset(cv));
                const auto go = static_cast<std::int16_t>(greenOffset(cu, cv));
                const auto bo = static_cast<std::int16_t>(blueOffset(cu));
                r[x] = ro; g[x] = go; b[x] = bo;
                if (x + 1 < width) {
                    r[x + 1] = ro; g[x + 1] = go; b[x + 1] = bo;
                }
            }
        }
        convertRow(luma + static_cast<std::size_t>(row) * static_cast<std::size_t>(lumaStride), r, g, b, width,
                   out + static_cast<std::size_t>(row) * static_cast<std::size_t>(width));
    }
}

} // namespace ekyc_sdk::yuv420
