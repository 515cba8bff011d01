// The inner loop of the YUV 4:2:0 conversion in vectors of the widest kind the processor offers
// (Highway picks SSSE3/SSE4, AVX2 or AVX-512 on x86, NEON or SVE on Arm, at run time). This file
// is compiled once per instruction set: Highway includes it again for each.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "image/yuv420_simd.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <algorithm>

#include "image/yuv420_simd.h"

HWY_BEFORE_NAMESPACE();
namespace ekyc_sdk::yuv420::simd::HWY_NAMESPACE {

#if HWY_TARGET == HWY_SCALAR
// One lane at a time (a processor without SSSE3): the caller's plain loop does the whole row.
int ConvertRowPair(const std::uint8_t *, const std::uint8_t *, const std::uint8_t *, const std::uint8_t *, std::size_t, int,
                   int, std::uint8_t *, std::uint8_t *)
{
    return 0;
}
#else
namespace hn = hwy::HWY_NAMESPACE;

// The chroma offsets of yuv420::redOffset, greenOffset and blueOffset in 16-bit lanes, one lane
// per chroma sample (0..255 each), each split into what it adds and what it takes away (one of
// the two is 0, both at most 255).
template <class D> struct ChromaOffsets {
    using V = hn::Vec<D>;
    V addRed, takeRed, addGreen, takeGreen, addBlue, takeBlue;

    ChromaOffsets(D d, V u, V v)
    {
        // (s × c + 512) >> 10 as the high half of (s × 64) × c plus the bit below it; the offset
        // is that less the bias, split by saturating subtractions.
        const auto rounded = [&](V s, std::uint16_t c) {
            const V scaled = hn::ShiftLeft<6>(s), coefficient = hn::Set(d, c);
            return hn::Add(hn::MulHigh(scaled, coefficient), hn::ShiftRight<15>(hn::Mul(scaled, coefficient)));
        };
        const V red = rounded(v, 1436), redBias = hn::Set(d, 179);
        addRed = hn::SaturatedSub(red, redBias);
        takeRed = hn::SaturatedSub(redBias, red);
        const V blue = rounded(u, 1814), blueBias = hn::Set(d, 227);
        addBlue = hn::SaturatedSub(blue, blueBias);
        takeBlue = hn::SaturatedSub(blueBias, blue);
        // (17760256 − t) >> 17 with t = u × 46549 + v × 93604 < 2^26, in 16-bit halves: 17760256
        // is 271 × 65536, so the offset is (271 − c) >> 1 with c = ⌈t ÷ 65536⌉ (arithmetic
        // shift): it adds (271 − c) >> 1 when c ≤ 271 and takes away (c − 271 + 1) >> 1 when not.
        const V twiceV = hn::ShiftLeft<1>(v); // v × 93604 = 2v × 46802, both below 2^16
        const V uLow = hn::Mul(u, hn::Set(d, 46549)), vLow = hn::Mul(twiceV, hn::Set(d, 46802));
        const V low = hn::Add(uLow, vLow);
        // the carry out of the low halves' sum, and whether the sum has any low bits left
        const V carry = hn::ShiftRight<15>(hn::Or(hn::And(uLow, vLow), hn::AndNot(low, hn::Or(uLow, vLow))));
        const V rest = hn::ShiftRight<15>(hn::Or(low, hn::Sub(hn::Zero(d), low)));
        const V ceiling = hn::Add(hn::Add(hn::MulHigh(u, hn::Set(d, 46549)), hn::MulHigh(twiceV, hn::Set(d, 46802))),
                                  hn::Add(carry, rest));
        const V greenBias = hn::Set(d, 271);
        addGreen = hn::ShiftRight<1>(hn::SaturatedSub(greenBias, ceiling));
        takeGreen = hn::ShiftRight<1>(hn::Add(hn::SaturatedSub(ceiling, greenBias), hn::Set(d, 1)));
    }
};

// Converts one or two rows: each channel, y + offset clamped to 0..255, is a saturating byte
// addition and subtraction, with each sample's bytes given to the two pixels it serves.
int ConvertRowPair(const std::uint8_t *luma, const std::uint8_t *secondLuma, const std::uint8_t *u, const std::uint8_t *v,
                   std::size_t available, int uvPixelStride, int width, std::uint8_t *out, std::uint8_t *secondOut)
{
    if (uvPixelStride != 1 && uvPixelStride != 2)
        return 0;
    const hn::ScalableTag<std::uint8_t> d8;                 // one lane per pixel
    const hn::Repartition<std::uint16_t, decltype(d8)> d16; // one lane per chroma sample
    const hn::Rebind<std::uint8_t, decltype(d16)> dSamples; // a byte per sample
    const auto pixels = static_cast<int>(hn::Lanes(d8));
    const auto stride = static_cast<std::size_t>(uvPixelStride);
    const auto load = [&](const std::uint8_t *plane, std::size_t at) {
        if (uvPixelStride == 1)
            return hn::PromoteTo(d16, hn::LoadU(dSamples, plane + at));
        // interleaved chroma: each sample is the low byte of a pair (little-endian)
        return hn::And(hn::BitCast(d16, hn::LoadU(d8, plane + at)), hn::Set(d16, 0xFF));
    };
    // A byte per sample in both halves of its word: the two pixels it serves.
    const auto twice = [&](hn::Vec<decltype(d16)> value) { return hn::BitCast(d8, hn::Mul(value, hn::Set(d16, 0x0101))); };
    const auto alpha = hn::Set(d8, 0xFF);
    // Whole vectors from the start; then, for an even width, one more ending at the row's end,
    // which writes some pixels again with the same values.
    const auto readable = [&](int from) {
        return static_cast<std::size_t>(from / 2) * stride + static_cast<std::size_t>(pixels / 2) * stride <= available;
    };
    int x = 0, done = 0;
    while (x + pixels <= width && readable(x)) {
        const std::size_t at = static_cast<std::size_t>(x / 2) * stride;
        const ChromaOffsets<decltype(d16)> offsets(d16, load(u, at), load(v, at));
        const auto addRed = twice(offsets.addRed), takeRed = twice(offsets.takeRed);
        const auto addGreen = twice(offsets.addGreen), takeGreen = twice(offsets.takeGreen);
        const auto addBlue = twice(offsets.addBlue), takeBlue = twice(offsets.takeBlue);
        const auto row = [&](const std::uint8_t *lumaRow, std::uint8_t *to) {
            const auto y = hn::LoadU(d8, lumaRow + x);
            hn::StoreInterleaved4(hn::SaturatedSub(hn::SaturatedAdd(y, addRed), takeRed),
                                  hn::SaturatedSub(hn::SaturatedAdd(y, addGreen), takeGreen),
                                  hn::SaturatedSub(hn::SaturatedAdd(y, addBlue), takeBlue), alpha, d8,
                                  to + 4 * static_cast<std::size_t>(x));
        };
        row(luma, out);
        if (secondLuma)
            row(secondLuma, secondOut);
        done = x + pixels;
        if (done == width || width % 2 != 0)
            break;
        x = std::min(done, width - pixels);
        if (x < done && !readable(x))
            break;
    }
    return done;
}
#endif

} // namespace ekyc_sdk::yuv420::simd::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ekyc_sdk::yuv420::simd {

HWY_EXPORT(ConvertRowPair);

int convertRowPair(const std::uint8_t *luma, const std::uint8_t *secondLuma, const std::uint8_t *u, const std::uint8_t *v,
                   std::size_t available, int uvPixelStride, int width, std::uint32_t *out, std::uint32_t *secondOut)
{
    return HWY_DYNAMIC_DISPATCH(ConvertRowPair)(luma, secondLuma, u, v, available, uvPixelStride, width,
                                                reinterpret_cast<std::uint8_t *>(out),
                                                reinterpret_cast<std::uint8_t *>(secondOut));
}

} // namespace ekyc_sdk::yuv420::simd
#endif
