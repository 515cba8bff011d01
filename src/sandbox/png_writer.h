#pragma once
#include <cstdint>
#include <string>

namespace sandbox {

// A card picture as PNG bytes: a diagonal gradient between two colours with a chip, so that the
// card pictures of the catalogue look like cards and differ from each other.
std::string cardPicturePng(int width, int height, uint32_t fromRgb, uint32_t toRgb);

} // namespace sandbox
