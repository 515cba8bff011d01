#include "plane_turner.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ekyc_sdk {

namespace {

// Where source sample (x, y) lands in the turned plane, which has plane.height columns.
inline std::size_t turnedIndex(const BytePlane &plane, int quarterTurns, int x, int y)
{
    const auto columns = static_cast<std::size_t>(plane.height);
    return quarterTurns == 1 ? static_cast<std::size_t>(x) * columns + static_cast<std::size_t>(plane.height - 1 - y)
                             : static_cast<std::size_t>(plane.width - 1 - x) * columns + static_cast<std::size_t>(y);
}

inline std::uint8_t sampleAt(const BytePlane &plane, int x, int y)
{
    return plane.bytes[static_cast<std::size_t>(y) * static_cast<std::size_t>(plane.rowStride)
                       + static_cast<std::size_t>(x) * static_cast<std::size_t>(plane.step)];
}

void turnSamples(const BytePlane &plane, int quarterTurns, int x0, int x1, int y0, int y1, std::uint8_t *out)
{
    if (x0 >= x1)
        return;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            out[turnedIndex(plane, quarterTurns, x, y)] = sampleAt(plane, x, y);
}

#if defined(__SSE2__)
constexpr int kBlock = 8;

// Eight samples from at on, Step bytes apart, in the low half.
template <int Step>
inline __m128i loadSamples(const std::uint8_t *at)
{
    if constexpr (Step == 1) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(at));
    } else {
        const __m128i even = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)), _mm_set1_epi16(0x00FF));
        return _mm_packus_epi16(even, even);
    }
}

// Whether the 8 × 8 block at (x, y) can be read with those loads without passing the plane's end.
inline bool blockReadable(const BytePlane &plane, int x, int y)
{
    const std::size_t end = static_cast<std::size_t>(y + kBlock - 1) * static_cast<std::size_t>(plane.rowStride)
                          + static_cast<std::size_t>(x + kBlock) * static_cast<std::size_t>(plane.step);
    return end <= plane.available;
}

// Finishes the transposition of an 8 × 8 block whose rows 2k and 2k + 1 are byte-interleaved in
// a[k], and stores its columns, eight bytes each, at at, at + atStep, …
inline void storeColumns(const __m128i a[4], std::uint8_t *at, std::ptrdiff_t atStep)
{
    const __m128i b0 = _mm_unpacklo_epi16(a[0], a[1]), b1 = _mm_unpackhi_epi16(a[0], a[1]);
    const __m128i b2 = _mm_unpacklo_epi16(a[2], a[3]), b3 = _mm_unpackhi_epi16(a[2], a[3]);
    const __m128i pairs[4] = {_mm_unpacklo_epi32(b0, b2), _mm_unpackhi_epi32(b0, b2), _mm_unpacklo_epi32(b1, b3),
                              _mm_unpackhi_epi32(b1, b3)}; // columns 2k and 2k + 1
    for (const __m128i &pair : pairs) {
        _mm_storel_epi64(reinterpret_cast<__m128i *>(at), pair);
        at += atStep;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(at), _mm_unpackhi_epi64(pair, pair));
        at += atStep;
    }
}

// Turns the block of 8 rows and Columns (8, or 16 for one-byte samples) columns at (x, y).
// Column j of the block is a row segment of the turned plane; a quarter turn clockwise reads the
// rows bottom up so that the segment comes out in the turned row's order.
template <int Step, int QuarterTurns, int Columns>
void turnBlock(const BytePlane &plane, int x, int y, std::uint8_t *out)
{
    static_assert(Columns == 8 || (Columns == 16 && Step == 1));
    const auto stride = static_cast<std::ptrdiff_t>(plane.rowStride);
    const std::uint8_t *row = plane.bytes + static_cast<std::ptrdiff_t>(QuarterTurns == 1 ? y + kBlock - 1 : y) * stride
                            + static_cast<std::ptrdiff_t>(x) * Step;
    const std::ptrdiff_t rowStep = QuarterTurns == 1 ? -stride : stride;
    __m128i r[kBlock];
    for (int i = 0; i < kBlock; ++i, row += rowStep)
        r[i] = Columns == 16 ? _mm_loadu_si128(reinterpret_cast<const __m128i *>(row)) : loadSamples<Step>(row);
    const auto turnedRow = static_cast<std::ptrdiff_t>(plane.height);
    const std::ptrdiff_t atStep = QuarterTurns == 1 ? turnedRow : -turnedRow;
    std::uint8_t *at = QuarterTurns == 1 ? out + x * turnedRow + (plane.height - kBlock - y)
                                         : out + (plane.width - 1 - x) * turnedRow + y;
    const __m128i low[4] = {_mm_unpacklo_epi8(r[0], r[1]), _mm_unpacklo_epi8(r[2], r[3]), _mm_unpacklo_epi8(r[4], r[5]),
                            _mm_unpacklo_epi8(r[6], r[7])};
    storeColumns(low, at, atStep);
    if constexpr (Columns == 16) {
        const __m128i high[4] = {_mm_unpackhi_epi8(r[0], r[1]), _mm_unpackhi_epi8(r[2], r[3]),
                                 _mm_unpackhi_epi8(r[4], r[5]), _mm_unpackhi_epi8(r[6], r[7])};
        storeColumns(high, at + 8 * atStep, atStep);
    }
}

template <int Step, int QuarterTurns>
void turnBlocks(const BytePlane &plane, int blockWidth, int blockHeight, std::uint8_t *out)
{
    for (int y = 0; y < blockHeight; y += kBlock) {
        int x = 0;
        if constexpr (Step == 1) { // sixteen columns a time where the rows allow 16-byte loads
            for (; x + 2 * kBlock <= blockWidth && blockReadable(plane, x + kBlock, y); x += 2 * kBlock)
                turnBlock<Step, QuarterTurns, 2 * kBlock>(plane, x, y, out);
        }
        for (; x < blockWidth; x += kBlock) {
            if (blockReadable(plane, x, y))
                turnBlock<Step, QuarterTurns, kBlock>(plane, x, y, out);
            else
                turnSamples(plane, QuarterTurns, x, x + kBlock, y, y + kBlock, out);
        }
    }
}
#endif

} // namespace

void turnBytePlane(const BytePlane &plane, int quarterTurns, std::uint8_t *out)
{
    int blockWidth = 0, blockHeight = 0; // the part turned in blocks
#if defined(__SSE2__)
    if (plane.step == 1 || plane.step == 2) {
        blockWidth = plane.width - plane.width % kBlock;
        blockHeight = plane.height - plane.height % kBlock;
        if (plane.step == 1)
            quarterTurns == 1 ? turnBlocks<1, 1>(plane, blockWidth, blockHeight, out) : turnBlocks<1, 3>(plane, blockWidth, blockHeight, out);
        else
            quarterTurns == 1 ? turnBlocks<2, 1>(plane, blockWidth, blockHeight, out) : turnBlocks<2, 3>(plane, blockWidth, blockHeight, out);
    }
#endif
    turnSamples(plane, quarterTurns, blockWidth, plane.width, 0, plane.height, out); // right strip
    turnSamples(plane, quarterTurns, 0, blockWidth, blockHeight, plane.height, out); // bottom strip
}

} // namespace ekyc_sdk
