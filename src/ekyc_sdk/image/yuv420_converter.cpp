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

// The chroma offsets of one chroma row, one per pixel (each chroma sample serves two).
// available: bytes of each chroma plane from u (or v) on, so that no vector load reads past it.
void chromaOffsets(const std::uint8_t *u, const std::uint8_t *v, std::size_t available, int uvPixelStride, int width,
                   std::int16_t *r, std::int16_t *g, std::int16_t *b)
{
    int x = 0;
#if defined(__SSE2__)
    if (uvPixelStride == 1 || uvPixelStride == 2) {
        // Eight chroma samples (sixteen pixels) at a time, in the same integer arithmetic:
        // (s × c + 512) >> 10 as the rounded high half of (s × 64) × c, and the green sum as
        // 2u × 23274 + 4v × 23401 + u = u × 46549 + v × 93604 with 16-bit multiply-adds.
        const __m128i zero = _mm_setzero_si128();
        const __m128i redCoefficient = _mm_set1_epi16(1436), blueCoefficient = _mm_set1_epi16(1814);
        const __m128i redBias = _mm_set1_epi16(179), blueBias = _mm_set1_epi16(227);
        const __m128i greenCoefficients = _mm_set1_epi32((23401 << 16) | 23274);
        const __m128i greenBase = _mm_set1_epi32(17760256);
        auto rounded = [](__m128i scaled, __m128i coefficient) {
            const __m128i high = _mm_mulhi_epu16(scaled, coefficient);
            const __m128i low = _mm_mullo_epi16(scaled, coefficient);
            return _mm_add_epi16(high, _mm_srli_epi16(low, 15));
        };
        const __m128i evenBytes = _mm_set1_epi16(0x00FF);
        // Planar chroma (I420) loads 8 samples; interleaved chroma (pixel stride 2, Android's
        // NV12/NV21 planes) loads 16 bytes and keeps every other one.
        auto samples = [&](const std::uint8_t *plane, int at) {
            if (uvPixelStride == 1)
                return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(plane + at / 2)), zero);
            return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(plane + at)), evenBytes);
        };
        const std::size_t bytesPerBlock = uvPixelStride == 1 ? 8 : 16;
        for (; x + 16 <= width && static_cast<std::size_t>(x / 2) * static_cast<std::size_t>(uvPixelStride) + bytesPerBlock <= available;
             x += 16) {
            const __m128i cu = samples(u, x);
            const __m128i cv = samples(v, x);
            const __m128i red = _mm_sub_epi16(rounded(_mm_slli_epi16(cv, 6), redCoefficient), redBias);
            const __m128i blue = _mm_sub_epi16(rounded(_mm_slli_epi16(cu, 6), blueCoefficient), blueBias);
            const __m128i pairsLo = _mm_unpacklo_epi16(_mm_slli_epi16(cu, 1), _mm_slli_epi16(cv, 2));
            const __m128i pairsHi = _mm_unpackhi_epi16(_mm_slli_epi16(cu, 1), _mm_slli_epi16(cv, 2));
            const __m128i sumLo = _mm_add_epi32(_mm_madd_epi16(pairsLo, greenCoefficients), _mm_unpacklo_epi16(cu, zero));
            const __m128i sumHi = _mm_add_epi32(_mm_madd_epi16(pairsHi, greenCoefficients), _mm_unpackhi_epi16(cu, zero));
            const __m128i green = _mm_packs_epi32(_mm_srai_epi32(_mm_sub_epi32(greenBase, sumLo), 17),
                                                  _mm_srai_epi32(_mm_sub_epi32(greenBase, sumHi), 17));
            auto store = [x](std::int16_t *out, __m128i values) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), _mm_unpacklo_epi16(values, values));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x + 8), _mm_unpackhi_epi16(values, values));
            };
            store(r, red);
            store(g, green);
            store(b, blue);
        }
    }
#endif
    for (; x < width; x += 2) {
        const std::size_t index = static_cast<std::size_t>(uvPixelStride) * static_cast<std::size_t>(x / 2);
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

} // namespace

void convertRows(const Planes &planes, int firstRow, int rowCount, std::int16_t *offsets, std::uint32_t *out)
{
    // Rows rather than the columns-first walk of the formula: the result is the same pixel for
    // pixel and the memory is read in order. Offsets are computed once per chroma row.
    const int width = planes.width;
    std::int16_t *r = offsets, *g = r + width, *b = g + width;
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        if (row % 2 == 0 || row == firstRow) {
            const std::size_t chromaRow = static_cast<std::size_t>(planes.uvRowStride) * static_cast<std::size_t>(row / 2);
            chromaOffsets(planes.u + chromaRow, planes.v + chromaRow, planes.chromaBytes - chromaRow, planes.uvPixelStride,
                          width, r, g, b);
        }
        convertRow(planes.luma + static_cast<std::size_t>(row) * static_cast<std::size_t>(planes.lumaStride), r, g, b, width,
                   out + static_cast<std::size_t>(row - firstRow) * static_cast<std::size_t>(width));
    }
}

void convert(const Planes &planes, std::uint32_t *out)
{
    std::vector<std::int16_t> offsets(offsetsSize(planes.width));
    convertRows(planes, 0, planes.height, offsets.data(), out);
}

} // namespace ekyc_sdk::yuv420
