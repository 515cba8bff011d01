// Camera frames of any format group, size, plane count, strides and byte counts through the
// frame conversion, then the guide-window crop and the rotation the validators apply.
// - A frame converts, gives no image (a format group without a conversion), or raises
//   ImageConversionError; nothing else escapes, and no conversion reads outside its planes.
// - A converted frame equals, pixel for pixel, the conversion written plainly from its rules
//   (every read of which is checked against the planes' sizes).
// - The crop never leaves the picture, whatever the screen and window sizes.
// - The detection worker's FrameConverter (one kept across inputs, as a worker keeps it, so that
//   its reused buffers meet frames of every size) refuses the same frames and gives, pixel for
//   pixel, the plain conversion turned by ImageUtils::copyRotate, and the same guide-window crop.
#include "fuzz_check.h"
#include "fuzz_input.h"

#include "image/frame_converter.h"
#include "image/image_utils.h"

#include <cmath>
#include <limits>

using namespace ekyc_sdk;

namespace {

std::optional<int> optionalInt(fuzz::FuzzInput &in, int lo, int hi)
{
    if (!in.flag()) return std::nullopt;
    return in.smallOrAny(lo, hi);
}

// The frame's description; its planes' bytes come last (fillPlanes).
CameraImage frameFrom(fuzz::FuzzInput &in, std::vector<std::size_t> &sizes)
{
    CameraImage frame;
    frame.format = static_cast<ImageFormatGroup>(in.inRange(0, 4));
    frame.width = in.smallOrAny(0, 80);
    frame.height = in.smallOrAny(0, 80);
    const int planes = in.inRange(0, 4);
    for (int i = 0; i < planes; ++i) {
        Plane plane;
        plane.bytesPerRow = in.smallOrAny(0, 400);
        plane.bytesPerPixel = optionalInt(in, 0, 4);
        plane.width = optionalInt(in, 0, 80);
        plane.height = optionalInt(in, 0, 80);
        frame.planes.push_back(plane);
        sizes.push_back(in.integral<std::uint16_t>());
    }
    return frame;
}

void fillPlanes(fuzz::FuzzInput &in, CameraImage &frame, const std::vector<std::size_t> &sizes)
{
    for (std::size_t i = 0; i < sizes.size(); ++i) frame.planes[i].bytes = in.bytes(sizes[i]);
}

// One byte of a plane, where the rules say it is; the converter must have refused a frame whose
// planes do not hold it.
int byteAt(const Plane &plane, qint64 index)
{
    FUZZ_CHECK(index >= 0 && index < plane.bytes.size(), "a converted frame's rules read outside its plane");
    return static_cast<unsigned char>(plane.bytes[qsizetype(index)]);
}

void checkYuv(const CameraImage &frame, const RgbaImage &image)
{
    FUZZ_CHECK(image.size() == QSize(frame.width, frame.height), "YUV image size");
    const Plane &luma = frame.planes[0], &cb = frame.planes[1], &cr = frame.planes[2];
    const qint64 lumaStride = std::max<qint64>(luma.bytesPerRow, frame.width);
    const qint64 pixelStride = *cb.bytesPerPixel, rowStride = cb.bytesPerRow;
    for (int y = 0; y < frame.height; ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
        for (int x = 0; x < frame.width; ++x) {
            const qint64 uv = pixelStride * (x / 2) + rowStride * (y / 2);
            const auto expected = ImageUtils::yuv2rgb(byteAt(luma, y * lumaStride + x), byteAt(cb, uv), byteAt(cr, uv));
            FUZZ_CHECK(row[x] == expected, "a YUV pixel differs from the plain conversion");
        }
    }
}

void checkBgra(const CameraImage &frame, const RgbaImage &image)
{
    const Plane &plane = frame.planes[0];
    FUZZ_CHECK(image.size() == QSize(*plane.width, *plane.height), "BGRA image size");
    const qint64 stride = std::max<qint64>(plane.bytesPerRow, 4 * qint64(*plane.width));
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const qint64 at = y * stride + 4 * x;
            const int b = byteAt(plane, at), g = byteAt(plane, at + 1), r = byteAt(plane, at + 2), a = byteAt(plane, at + 3);
            FUZZ_CHECK(row[4 * x] == r && row[4 * x + 1] == g && row[4 * x + 2] == b && row[4 * x + 3] == a,
                       "a BGRA pixel differs from the plain conversion");
        }
    }
}

double anyDouble(fuzz::FuzzInput &in)
{
    switch (in.inRange(0, 3)) {
    case 0: return in.integral<double>();   // NaN, infinities, huge
    case 1: return -in.inRange(0, 2000);
    default: return in.inRange(0, 2000);
    }
}

struct Handling {
    SdkConfig config;
    int degrees = 0;
};

Handling handlingFrom(fuzz::FuzzInput &in)
{
    Handling h;
    // one read per statement: the order of function arguments is the compiler's choice
    double values[6];
    for (double &value : values) value = anyDouble(in);
    h.config.screenSize = QSizeF(values[0], values[1]);
    h.config.maskView = MaskView{values[2], values[3], values[4], values[5]};
    h.degrees = in.flag() ? 90 * in.inRange(-8, 8) : in.smallOrAny(-720, 720);
    return h;
}

void checkCropAndRotation(const Handling &handling, const RgbaImage &image)
{
    const SdkConfig &config = handling.config;
    const int degrees = handling.degrees;
    const RgbaImage cropped = ImageUtils::cropImage(image, config);
    FUZZ_CHECK(cropped.isNull() || (cropped.width() <= image.width() && cropped.height() <= image.height()),
               "the crop is larger than the picture");
    const RgbaImage turned = ImageUtils::copyRotate(image, degrees);
    FUZZ_CHECK(turned.isNull() == image.isNull(), "the rotation lost the picture");
    if (degrees % 90 == 0 && !turned.isNull()) {
        const bool quarter = (degrees / 90) % 2 != 0;
        FUZZ_CHECK(turned.size() == (quarter ? image.size().transposed() : image.size()), "a quarter turn's size");
    }
}

// The worker's converter against the plain operations on the same frame.
void checkFrameConverter(const CameraImage &frame, const Handling &handling, const std::optional<RgbaImage> &plain,
                         bool plainRefused)
{
    static FrameConverter converter;
    std::optional<RgbaImage> fast;
    bool fastRefused = false;
    try {
        fast = converter.convert(frame, handling.degrees);
    } catch (const ImageConversionError &) {
        fastRefused = true;
    }
    FUZZ_CHECK(fastRefused == plainRefused, "the frame converter and the plain conversion disagree on refusing");
    FUZZ_CHECK(fast.has_value() == plain.has_value(), "the frame converter and the plain conversion disagree on the format");
    if (!plain) return;
    const RgbaImage turned = ImageUtils::copyRotate(*plain, handling.degrees);
    FUZZ_CHECK(*fast == turned, "the frame converter's picture differs from the plain conversion turned");
    FUZZ_CHECK(converter.cropWindow(*fast, handling.config) == ImageUtils::cropImage(turned, handling.config),
               "the frame converter's crop differs from the plain crop");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    std::vector<std::size_t> planeSizes;
    CameraImage frame = frameFrom(in, planeSizes);
    const Handling handling = handlingFrom(in);
    fillPlanes(in, frame, planeSizes);
    std::optional<RgbaImage> image;
    bool refused = false;
    try {
        image = ImageUtils::convertCameraImage(frame);
    } catch (const ImageConversionError &) {
        refused = true;
    }
    checkFrameConverter(frame, handling, image, refused);
    if (refused) return 0;
    const bool converts = frame.format == ImageFormatGroup::yuv420 || frame.format == ImageFormatGroup::bgra8888;
    FUZZ_CHECK(image.has_value() == converts, "a format group converted, or did not, against the rules");
    if (!image) return 0;
    FUZZ_CHECK(!image->isNull() && image->format() == QImage::Format_RGBA8888, "a converted frame is no RGBA image");
    if (frame.format == ImageFormatGroup::yuv420) checkYuv(frame, *image);
    else checkBgra(frame, *image);
    checkCropAndRotation(handling, *image);
    return 0;
}
