#pragma once
#include <cstdint>
#include <string>

namespace sandbox {

// A card picture as PNG bytes: a diagonal gradient between two colours with a chip, so that the
// card pictures of the catalogue look like cards and differ from each other.
std::string cardPicturePng(int width, int height, uint32_t fromRgb, uint32_t toRgb);

// The bank's banner logo as PNG bytes: its colour with a white mark, `width` by `height`.
std::string logoPng(int width, int height, uint32_t rgb);

} // namespace sandbox
