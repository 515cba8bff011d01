/*
 * Draws two simple pictures pixel by pixel and packs them as PNG bytes in memory. Both drawing
 * functions build the same raw layout, one filter byte and then RGB triples for each row, and hand
 * it to encodeRgbPng. That compresses the rows with zlib and wraps them in the three chunks of a
 * minimal PNG.
 */
#include "png_writer.h"

#include <vector>
#include <zlib.h>

namespace sandbox {
namespace {

// PNG integers are big-endian: 300 is written as 00 00 01 2C.
void put32(std::string &out, uint32_t v)
{
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

// The length counts the data alone, while the CRC covers the type and the data, hence the joined
// string.
void chunk(std::string &out, const char *type, const std::string &data)
{
    put32(out, uint32_t(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef *>(typed.data()), uInt(typed.size()))));
}

// Blends one colour channel, picked by shift, and drops the fraction: 16 and 32 at t = 0.5 give
// 24.
uint8_t mix(uint32_t a, uint32_t b, int shift, double t)
{
    const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
    return uint8_t(x);
}

// Packs rows of RGB samples (each row led by its filter byte) as a PNG.
std::string encodeRgbPng(int width, int height, const std::string &raw)
{
    // compressBound is the worst case; compress then sets packedSize to the bytes really used, and
    // only those go into IDAT.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<Bytef> packed(packedSize);
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef *>(raw.data()), uLong(raw.size()));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header += char(8);   // bit depth
    header += char(2);   // colour type: RGB
    // Compression, filter and interlace methods, all zero; they bring IHDR to its fixed 13 bytes.
    header += std::string(3, '\0');
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", std::string(reinterpret_cast<const char *>(packed.data()), packedSize));
    chunk(png, "IEND", "");
    return png;
}

} // namespace

std::string cardPicturePng(int width, int height, uint32_t fromRgb, uint32_t toRgb)
{
    std::string raw;
    raw.reserve(size_t(height) * (1 + width * 3));
    for (int y = 0; y < height; ++y) {
        raw += char(0);   // filter: none
        for (int x = 0; x < width; ++x) {
            // Grows from 0 at the top left and stays below 1, so toRgb is approached but not
            // reached.
            const double t = double(x + y) / double(width + height);
            uint8_t r = mix(fromRgb, toRgb, 16, t), g = mix(fromRgb, toRgb, 8, t), b = mix(fromRgb, toRgb, 0, t);
            // For 100 by 60 the chip covers x 11 to 23 and y 25 to 35.
            const bool chip = x > width / 10 && x < width / 10 + width / 7 && y > height * 2 / 5 && y < height * 3 / 5;
            if (chip) r = 0xD4, g = 0xAF, b = 0x37;
            raw += char(r);
            raw += char(g);
            raw += char(b);
        }
    }
    return encodeRgbPng(width, height, raw);
}

std::string logoPng(int width, int height, uint32_t rgb)
{
    std::string raw;
    // Must match the size encodeRgbPng declares: one filter byte and three samples per pixel in
    // each row.
    raw.reserve(size_t(height) * (1 + width * 3));
    for (int y = 0; y < height; ++y) {
        raw += char(0);   // filter: none
        for (int x = 0; x < width; ++x) {
            // the bank's colour with a white mark: a square on the left and a bar for the name
            const bool mark = (x > height / 5 && x < height * 4 / 5 && y > height / 5 && y < height * 4 / 5)
                              || (x > height && x < width - height / 5 && y > height * 2 / 5 && y < height * 3 / 5);
            raw += char(mark ? 0xFF : (rgb >> 16) & 0xFF);
            raw += char(mark ? 0xFF : (rgb >> 8) & 0xFF);
            raw += char(mark ? 0xFF : rgb & 0xFF);
        }
    }
    return encodeRgbPng(width, height, raw);
}

} // namespace sandbox
