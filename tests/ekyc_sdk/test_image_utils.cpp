/*
 * Checks the picture operations of ImageUtils: camera frames to RGBA, the guide window's crop,
 * resizing, turning and JPEG decoding. The one-pixel formula yuv2rgb is pinned to literal words
 * first, and the whole-frame YUV conversion is then compared with that formula pixel by pixel, so
 * a wrong formula shows up in the sample rows. Table-driven tests take their rows from the slot of
 * the same name ending in _data. The exhaustive YUV test keeps its large frames and expected
 * pixels in function statics, so its rows share them and must not change them.
 */
#include <QBuffer>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <hwy/targets.h>
#include <map>

#include "frame_builders.h"
#include "image/image_utils.h"

using namespace ekyc_sdk;
// Lets Qt Test carry a whole CameraImage as a table column (addColumn and QFETCH below). The macro
// has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(ekyc_sdk::CameraImage)

class TestImageUtils : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order declared here. It calls a _data slot once, then the slot
    // it belongs to once per row, so the two names must stay in step.
    void yuv2rgbSamples_data();
    void yuv2rgbSamples();
    void yuvConversionIsBitExactForEveryValue_data();
    void yuvConversionIsBitExactForEveryValue();
    void yuvConversionHonoursChromaStrides_data();
    void yuvConversionHonoursChromaStrides();
    void yuvConversionReadsPaddedLumaRows();
    void malformedFramesRaise_data();
    void malformedFramesRaise();
    void bgraSwapsRedAndBlue();
    void bgraRowsAtAnyStride();
    void otherFormatsGiveNoImage();
    void cropRectangleOfTheGuideWindow_data();
    void cropRectangleOfTheGuideWindow();
    void cropIsClampedToThePicture();
    void resizeCoversTheTarget_data();
    void resizeCoversTheTarget();
    void copyResizeIsNearestNeighbour();
    void rotationMovesPixelsExactly();
    void jpegDecodeAppliesExifOrientation();
    void nonJpegBytesDecodeToNothing();
};

void TestImageUtils::yuv2rgbSamples_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    // The word has alpha in its top byte, then blue, green and red in the lowest. Grey,
    // 0xFF807E81, is therefore red 0x81, green 0x7E, blue 0x80: neutral chroma does not give three
    // equal channels, and the conversion has to reproduce that exactly.
    QTest::addColumn<uint>("word");
    QTest::newRow("black, red rounds 0.5 up") << 0 << 128 << 128 << 0xFF000001u;
    QTest::newRow("white") << 255 << 128 << 128 << 0xFFFFFDFFu;
    QTest::newRow("grey") << 128 << 128 << 128 << 0xFF807E81u;
    // Red and blue run past 255 here and must stop at 0xFF instead of wrapping round; green, 0x75,
    // stays inside the range.
    QTest::newRow("clamped channels") << 255 << 255 << 255 << 0xFFFF75FFu;
    QTest::newRow("all zero") << 0 << 0 << 0 << 0xFF008700u;
}

void TestImageUtils::yuv2rgbSamples()
{
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    QFETCH(uint, word);
    QCOMPARE(ImageUtils::yuv2rgb(y, u, v), word);
}

void TestImageUtils::yuvConversionIsBitExactForEveryValue_data()
{
    QTest::addColumn<int>("pixelStride");
    // Values streamed into a row must have exactly the column's type. std::int64_t is a different
    // type from qint64 on some platforms, so the rows below convert the target explicitly.
    QTest::addColumn<qint64>("target");
    // Every instruction set the conversion is built for that this processor runs, not only the
    // best one: a phone or an older computer takes another.
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        const QByteArray name = hwy::TargetName(target);
        QTest::newRow(name + ", planar chroma (I420)") << 1 << qint64(target);
        QTest::newRow(name + ", interleaved chroma (pixel stride 2)") << 2 << qint64(target);
    }
}

namespace {

// A 4096 × 4096 frame holding every (y, u, v) triple once: its 2 × 2 blocks carry each (u, v)
// pair 64 times and their four luma values run through all 256 lumas over the repeats. With
// pixel stride 2 each chroma plane holds its samples at even offsets and the other plane's
// between them, and ends on its last sample, as Android's do. Made once per stride.
CameraImage makeEveryValueFrame(int pixelStride)
{
    // 4096 × 4096 is 16,777,216 pixels, exactly 256 × 256 × 256, so there is one pixel for each
    // triple and none to spare. The chroma planes are 2048 × 2048, which is 8 × 8 tiles of 256 ×
    // 256 (u, v) pairs.
    const int size = 4096, half = size / 2;
    QByteArray y(size * size, 0), u(half * half, 0), v(half * half, 0);
    for (int cy = 0; cy < half; ++cy) {
        for (int cx = 0; cx < half; ++cx) {
            u[cy * half + cx] = static_cast<char>(cx % 256);
            v[cy * half + cx] = static_cast<char>(cy % 256);
            // The number of the 256 × 256 tile, 0 to 63, picks which four lumas its blocks carry.
            // For cx = 300, cy = 520: u = 44, v = 8, repeat = 1 × 8 + 2 = 10, and the block's
            // lumas are 40 to 43.
            const int repeat = (cx / 256) * 8 + cy / 256;
            // k walks the 2 × 2 block row by row: k / 2 is the row and k % 2 the column, so all
            // four pixels share one chroma pair.
            for (int k = 0; k < 4; ++k)
                y[(2 * cy + k / 2) * size + 2 * cx + k % 2] = static_cast<char>(repeat * 4 + k);
        }
    }
    CameraImage frame = test::i420Frame(size, size, y, u, v);
    if (pixelStride == 2) {
        // One byte less than two per sample, because each plane ends on its last sample with no
        // partner byte after it. A conversion that reads whole pairs to the very end would run
        // past the plane.
        QByteArray cb(2 * half * half - 1, 0), cr(2 * half * half - 1, 0);
        for (int i = 0; i < half * half; ++i) {
            cb[2 * i] = u[i];
            cr[2 * i] = v[i];
            // False only for the last sample, whose partner byte would lie outside the plane.
            if (2 * i + 1 < cb.size()) {
                cb[2 * i + 1] = v[i];
                // The V plane starts one byte after the U plane in the shared layout, so what
                // follows v[i] is the next pair's U, not its own. These in-between bytes are real
                // samples, so reading at the wrong offset gives plausible but different pixels.
                cr[2 * i + 1] = u[i + 1 < half * half ? i + 1 : i];
            }
        }
        frame.planes[1] = Plane{cb, 2 * half, 2, {}, {}};
        frame.planes[2] = Plane{cr, 2 * half, 2, {}, {}};
    }
    return frame;
}

// Callers hold the reference while asking for the other stride. That works because a std::map does
// not move its elements when another is inserted.
const CameraImage &everyValueFrame(int pixelStride)
{
    static std::map<int, CameraImage> frames;
    auto it = frames.find(pixelStride);
    if (it == frames.end())
        it = frames.emplace(pixelStride, makeEveryValueFrame(pixelStride)).first;
    // The frame lives until the program ends.
    return it->second;
}

// The frame's pixels by the formula, yuv2rgb per pixel (computed once: it is the slow part).
const std::vector<std::uint32_t> &formulaPixels(const CameraImage &frame)
{
    // One cache, filled from the first frame passed and returned for every later call whatever its
    // argument, so callers must keep passing the same frame.
    static std::vector<std::uint32_t> pixels;
    if (!pixels.empty())
        return pixels;
    const int size = frame.width, half = size / 2;
    const QByteArray &y = frame.planes[0].bytes, &u = frame.planes[1].bytes, &v = frame.planes[2].bytes;
    pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Steps one byte per chroma sample, so the frame passed in has to be the planar one.
            // Pixel (5, 3) reads chroma sample 1 × half + 2.
            const int uv = (py / 2) * half + px / 2;
            pixels[static_cast<std::size_t>(py * size + px)] =
                ImageUtils::yuv2rgb(static_cast<uchar>(y[py * size + px]), static_cast<uchar>(u[uv]), static_cast<uchar>(v[uv]));
        }
    return pixels;
}

} // namespace

void TestImageUtils::yuvConversionIsBitExactForEveryValue()
{
    QFETCH(int, pixelStride);
    QFETCH(qint64, target);
    const CameraImage &frame = everyValueFrame(pixelStride);
    // The expected pixels come from the planar frame for both strides: the interleaved frame holds
    // the same samples in another layout, so its picture must be identical.
    const std::vector<std::uint32_t> &expected = formulaPixels(everyValueFrame(1));
    // Limits Highway's dispatch to this row's instruction set, so the next call runs that version
    // of the conversion and not the best one available.
    hwy::SetSupportedTargetsForTest(target);
    const RgbaImage image = ImageUtils::convertYUV420ToImage(frame);
    // Zero lifts the limit again. This comes before the checks because a failing QCOMPARE returns
    // from the function, and the limit would then carry over into the following tests.
    hwy::SetSupportedTargetsForTest(0);
    // The size has to be checked before the words are read, since the comparison below walks as
    // many words as the expected picture has.
    QCOMPARE(image.size(), QSize(frame.width, frame.height));
    QCOMPARE(image.format(), QImage::Format_RGBA8888);
    const auto *words = reinterpret_cast<const std::uint32_t *>(image.constBits());
    // Compares the picture as one run of words, which relies on its rows following each other
    // without gaps. A single pass also avoids millions of QCOMPARE calls.
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), words);
    if (mismatch.first != expected.end()) {
        const auto index = static_cast<int>(mismatch.first - expected.begin());
        // Turns the index back into x and y, then prints the word obtained followed by the word
        // expected, as eight hex digits.
        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3 instead of %4").arg(index % frame.width).arg(index / frame.width)
                             .arg(*mismatch.second, 8, 16).arg(*mismatch.first, 8, 16)));
    }
}

void TestImageUtils::yuvConversionHonoursChromaStrides_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("37x23, odd, shorter than a vector") << 37 << 23;
    QTest::newRow("100x6, rows end inside a vector") << 100 << 6;
    // With five rows the last luma row has no partner: row 4 takes chroma row 2 alone.
    QTest::newRow("130x5, odd height, rows end inside a vector") << 130 << 5;
    QTest::newRow("131x4, odd width longer than a vector") << 131 << 4;
}

// Interleaved chroma (pixel stride 2, as Android's NV21/NV12 planes come) and sizes that end
// rows and planes between whole vectors.
void TestImageUtils::yuvConversionHonoursChromaStrides()
{
    QFETCH(int, w);
    QFETCH(int, h);
    // The three channels follow different patterns in x and y, so swapped planes, a shifted column
    // or a wrong row change the result.
    QImage picture(w, h, QImage::Format_RGB888);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            picture.setPixel(px, py, qRgb(px * 7 % 256, py * 11 % 256, (px * py) % 256));
    const CameraImage frame = test::yuvFrameFromImage(picture, true);
    const RgbaImage image = ImageUtils::convertYUV420ToImage(frame);
    const auto *words = reinterpret_cast<const std::uint32_t *>(image.constBits());
    const Plane &cb = frame.planes[1], &cr = frame.planes[2];
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            // px / 2 picks the pair and the factor 2 steps over the other plane's byte; rows
            // advance by the plane's own stride. Pixel (5, 3) reads byte 4 + bytesPerRow. The same
            // offset serves both planes, as each starts on its own first sample.
            const int uv = 2 * (px / 2) + cb.bytesPerRow * (py / 2);
            QCOMPARE(words[py * w + px], ImageUtils::yuv2rgb(uchar(frame.planes[0].bytes[py * w + px]),
                                                              uchar(cb.bytes[uv]), uchar(cr.bytes[uv])));
        }
}

void TestImageUtils::yuvConversionReadsPaddedLumaRows()
{
    // Rows of 4 pixels stored 8 bytes apart: the padding bytes (0xEE) never show.
    const int w = 4, h = 2;
    // The second row starts at byte 8 with luma 40. A conversion stepping by the width would start
    // it at byte 4 and read 0xEE (238) instead.
    QByteArray y(8 * h, char(0xEE));
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            y[row * 8 + x] = static_cast<char>(10 * (row * w + x));
    CameraImage frame = test::i420Frame(w, h, y, QByteArray(2, char(128)), QByteArray(2, char(128)));
    // Declares the real distance between rows, which the width alone does not tell.
    frame.planes[0].bytesPerRow = 8;
    const RgbaImage image = ImageUtils::convertYUV420ToImage(frame);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            QCOMPARE(uint(qRed(image.pixel(x, row))), ImageUtils::yuv2rgb(10 * (row * w + x), 128, 128) & 0xFF);
}

void TestImageUtils::malformedFramesRaise_data()
{
    QTest::addColumn<CameraImage>("frame");
    // The sizes fit exactly: 8 × 4 luma bytes, and 4 × 2 samples in each chroma plane. Each YUV
    // case below copies this frame and breaks one thing, so a row fails for that reason alone.
    const CameraImage good = test::i420Frame(8, 4, QByteArray(32, 1), QByteArray(8, 2), QByteArray(8, 3));
    CameraImage shortLuma = good;
    shortLuma.planes[0].bytes.chop(1);
    CameraImage shortChroma = good;
    shortChroma.planes[2].bytes.chop(1);
    CameraImage noPixelStride = good;
    noPixelStride.planes[1].bytesPerPixel.reset();
    CameraImage twoPlanes = good;
    twoPlanes.planes.pop_back();
    CameraImage lyingStride = good;
    // The second chroma row would begin at byte 100.
    lyingStride.planes[1].bytesPerRow = 100; // says rows are 100 bytes apart in an 8-byte plane
    CameraImage bgraNoSize;
    bgraNoSize.format = ImageFormatGroup::bgra8888;
    // 64 bytes hold four rows of 16. The empty width and height are what this case is about; the
    // two cases built from it fill them in.
    bgraNoSize.planes = {Plane{QByteArray(64, 0), 16, 4, {}, {}}};
    CameraImage bgraShort = bgraNoSize;
    bgraShort.planes[0].width = 4;
    // Five rows of 16 bytes, against the 64 there are.
    bgraShort.planes[0].height = 5; // needs 80 bytes
    QTest::newRow("luma one byte short") << shortLuma;
    QTest::newRow("V plane one byte short") << shortChroma;
    QTest::newRow("chroma without bytesPerPixel") << noPixelStride;
    QTest::newRow("two planes") << twoPlanes;
    QTest::newRow("chroma row stride past the plane") << lyingStride;
    QTest::newRow("BGRA without plane size") << bgraNoSize;
    QTest::newRow("BGRA plane shorter than its size") << bgraShort;
    // found by fuzzing: height × row stride overflowed the size check
    CameraImage bgraHuge = bgraNoSize;
    bgraHuge.planes[0].width = 1694889728;
    // Width × height × 4 bytes is about 1.26 × 10^19, above the largest signed 64-bit value of
    // about 9.22 × 10^18. A wrapped product could look small enough to fit the 64-byte plane.
    bgraHuge.planes[0].height = 1852399615;
    QTest::newRow("BGRA size past 64 bits") << bgraHuge;
}

void TestImageUtils::malformedFramesRaise()
{
    QFETCH(CameraImage, frame);
    // Broken frames must throw, while a format that is not converted gives an empty optional
    // (otherFormatsGiveNoImage); callers can tell the two apart.
    QVERIFY_THROWS_EXCEPTION(ImageConversionError, ImageUtils::convertCameraImage(frame));
}

void TestImageUtils::bgraSwapsRedAndBlue()
{
    CameraImage frame;
    frame.format = ImageFormatGroup::bgra8888;
    // 2 × 2 pixels in rows of 12 bytes (4 bytes of padding), B, G, R, A.
    const uchar bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE, 9, 10, 11, 12, 13, 14, 15, 16, 0xEE, 0xEE, 0xEE, 0xEE};
    frame.planes = {Plane{QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes), 12, 4, 2, 2}};
    const std::optional<RgbaImage> image = ImageUtils::convertCameraImage(frame);
    QVERIFY(image.has_value());
    QCOMPARE(image->size(), QSize(2, 2));
    const uchar *p0 = image->constScanLine(0), *p1 = image->constScanLine(1);
    // B, G, R, A = 1, 2, 3, 4 becomes 3, 2, 1, 4: the outer colours change places, green and alpha
    // stay. The second row must start with byte 12 of the input, past the padding.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(p0), 8), QByteArray("\x03\x02\x01\x04\x07\x06\x05\x08", 8));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(p1), 8), QByteArray("\x0b\x0a\x09\x0c\x0f\x0e\x0d\x10", 8));
}

// Found by fuzzing: rows that are not 4-byte aligned came out shifted from the second row on.
void TestImageUtils::bgraRowsAtAnyStride()
{
    const int w = 3, h = 4;
    // A row's pixels take 12 bytes, so these strides leave from 1 to 150 bytes of padding, on and
    // off 4-byte boundaries.
    for (const int stride : {13, 14, 15, 16, 162}) {
        CameraImage frame;
        frame.format = ImageFormatGroup::bgra8888;
        // The last row has no padding after it, so a plane that stops at its last pixel must be
        // accepted. At stride 13 that is 39 + 12 = 51 bytes.
        QByteArray bytes(stride * (h - 1) + 4 * w, char(0xEE));
        // Pixel bytes run from 0 to 131 without a repeat, and 0xEE (238) is not among them, so a
        // shift by even one byte shows.
        for (int row = 0; row < h; ++row)
            for (int i = 0; i < 4 * w; ++i) bytes[row * stride + i] = static_cast<char>(row * 40 + i);
        frame.planes = {Plane{bytes, stride, 4, w, h}};
        const RgbaImage image = ImageUtils::convertBGRA8888ToImage(frame);
        QCOMPARE(image.size(), QSize(w, h));
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                const uchar *rgba = image.constScanLine(row) + 4 * x;
                // At stride 13, row 2, x = 1 this is byte 30. The input there is 84, 85, 86, 87
                // and the picture must hold 86, 85, 84, 87.
                const int at = row * stride + 4 * x;
                QCOMPARE(QByteArray(reinterpret_cast<const char *>(rgba), 4),
                         (QByteArray() + bytes[at + 2] + bytes[at + 1] + bytes[at] + bytes[at + 3]));
            }
    }
}

void TestImageUtils::otherFormatsGiveNoImage()
{
    CameraImage frame = test::i420Frame(8, 4, QByteArray(32, 1), QByteArray(8, 2), QByteArray(8, 3));
    // The planes stay a valid YUV frame; only the format tag changes, so it alone decides the
    // outcome.
    frame.format = ImageFormatGroup::jpeg;
    QVERIFY(!ImageUtils::convertCameraImage(frame).has_value());
    frame.format = ImageFormatGroup::unknown;
    QVERIFY(!ImageUtils::convertCameraImage(frame).has_value());
}

void TestImageUtils::cropRectangleOfTheGuideWindow_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QRectF>("mask");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("expected");
    // The frame fills the screen's height at 1280 ÷ 844 ≈ 1.517 pixels per unit. The screen then
    // shows 591.5 of its 720 columns, with 64.3 hidden on each side. So x = 64.3 + 16 × 1.517 ≈
    // 89, y = 210 × 1.517 ≈ 318, and the size is 543 × 346.
    QTest::newRow("card window, portrait frame wider than the screen")
        << QSizeF(390, 844) << QRectF(16, 210, 358, 228) << QSize(720, 1280) << QRect(89, 318, 543, 346);
    // This window spans the full screen width, so the crop starts right at the hidden margin, 64,
    // and is as wide as the visible part, 591.
    QTest::newRow("face window, same frame")
        << QSizeF(390, 844) << QRectF(0, 173, 390, 498) << QSize(720, 1280) << QRect(64, 262, 591, 755);
    // A frame relatively taller than the screen overflows top and bottom: r = 1.2 ≥ 1.
    QTest::newRow("taller frame") << QSizeF(400, 800) << QRectF(0, 0, 400, 800) << QSize(500, 1200)
                                  << QRect(0, 100, 500, 1000);
}

void TestImageUtils::cropRectangleOfTheGuideWindow()
{
    QFETCH(QSizeF, screen);
    QFETCH(QRectF, mask);
    QFETCH(QSize, image);
    QFETCH(QRect, expected);
    SdkConfig config;
    config.screenSize = screen;
    config.maskView = {mask.x(), mask.y(), mask.width(), mask.height()};
    QCOMPARE(ImageUtils::cropRect(image, config), expected);
    RgbaImage picture = ImageUtils::createImage(image.width(), image.height());
    picture.fill(Qt::white);
    // The expected rectangles all lie inside their pictures, so cropping must keep the full size.
    // Clamping is tested separately.
    QCOMPARE(ImageUtils::cropImage(picture, config).size(), expected.size());
}

void TestImageUtils::cropIsClampedToThePicture()
{
    // Each pixel stores its own x in red and y in green, so a crop's pixels tell where they came
    // from.
    RgbaImage picture = ImageUtils::createImage(100, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixel(x, y, qRgba(x, y, 0, 255));
    // Origin before the picture, size past it.
    const RgbaImage clamped = ImageUtils::copyCrop(picture, -20, -5, 500, 500);
    QCOMPARE(clamped.size(), QSize(100, 50));
    const RgbaImage tail = ImageUtils::copyCrop(picture, 90, 40, 30, 30);
    QCOMPARE(tail.size(), QSize(10, 10));
    QCOMPARE(qRed(tail.pixel(0, 0)), 90);
    QCOMPARE(qGreen(tail.pixel(9, 9)), 49);
    // An origin past the far edge is pulled back to the last pixel.
    QCOMPARE(ImageUtils::copyCrop(picture, 150, 80, 10, 10).size(), QSize(1, 1));
    // A mask reaching below the screen: the crop stays inside the image.
    SdkConfig config;
    config.screenSize = QSizeF(390, 844);
    // The mask ends at 700 + 400 = 1100 on a screen 844 high.
    config.maskView = {16, 700, 358, 400};
    const RgbaImage frame = ImageUtils::createImage(720, 1280);
    const RgbaImage window = ImageUtils::cropImage(frame, config);
    QVERIFY(!window.isNull());
    // cropRect itself does not clamp; cropImage does. bottom() is the last row inside the
    // rectangle, hence the comparison with 1279, the picture's last row.
    QVERIFY(ImageUtils::cropRect(frame.size(), config).bottom() > 1279);
    // The origin stays where it was and only the height shrinks, to the rows left below it.
    QCOMPARE(window.height(), 1280 - ImageUtils::cropRect(frame.size(), config).y());
}

void TestImageUtils::resizeCoversTheTarget_data()
{
    QTest::addColumn<QSize>("input");
    QTest::addColumn<QSize>("output");
    // The result covers 640 × 480 and keeps the proportions, so one side fits and the other may
    // exceed. 543 × 346 is wider than 4:3, so the height becomes 480 and the width 543 × 480 ÷ 346
    // ≈ 753. The portrait row fits the width instead: 640 × 640 ÷ 480 ≈ 853.
    QTest::newRow("card window") << QSize(543, 346) << QSize(753, 480);
    QTest::newRow("portrait") << QSize(480, 640) << QSize(640, 853);
    QTest::newRow("exactly 4:3 takes the height branch") << QSize(640, 480) << QSize(640, 480);
    QTest::newRow("square") << QSize(1000, 1000) << QSize(640, 640);
}

void TestImageUtils::resizeCoversTheTarget()
{
    QFETCH(QSize, input);
    QFETCH(QSize, output);
    const RgbaImage image = ImageUtils::createImage(input.width(), input.height());
    QCOMPARE(ImageUtils::resize(image, 640, 480).size(), output);
}

void TestImageUtils::copyResizeIsNearestNeighbour()
{
    // Red encodes the source column and green the source row. Blending neighbours would give
    // values in between, which the exact comparisons below reject.
    RgbaImage picture = ImageUtils::createImage(4, 2);
    for (int x = 0; x < 4; ++x) {
        picture.setPixel(x, 0, qRgba(10 * x, 0, 0, 255));
        picture.setPixel(x, 1, qRgba(10 * x, 100, 0, 255));
    }
    const RgbaImage wider = ImageUtils::copyResize(picture, 6, 3);
    // Column x takes ⌊x × 4 ÷ 6⌋: 0 0 1 2 2 3; row y takes ⌊y × 2 ÷ 3⌋: 0 0 1.
    const int columns[] = {0, 0, 1, 2, 2, 3};
    for (int x = 0; x < 6; ++x)
        QCOMPARE(qRed(wider.pixel(x, 0)), 10 * columns[x]);
    QCOMPARE(qGreen(wider.pixel(0, 1)), 0);
    QCOMPARE(qGreen(wider.pixel(0, 2)), 100);
}

void TestImageUtils::rotationMovesPixelsExactly()
{
    // The sides differ, so a turn that forgets to swap width and height is caught by the size
    // check.
    RgbaImage picture = ImageUtils::createImage(3, 2);
    picture.fill(Qt::black);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 255)); // top-left red
    const RgbaImage turned = ImageUtils::copyRotate(picture, 90);
    QCOMPARE(turned.size(), QSize(2, 3));
    QCOMPARE(turned.pixel(1, 0), qRgba(255, 0, 0, 255)); // clockwise: top-left goes to top-right
    // Three clockwise quarter turns bring the top-left pixel to the bottom-left of the 2 × 3
    // result.
    QCOMPARE(ImageUtils::copyRotate(picture, 270).pixel(0, 2), qRgba(255, 0, 0, 255));
    QCOMPARE(ImageUtils::copyRotate(picture, 180).pixel(2, 1), qRgba(255, 0, 0, 255));
    QCOMPARE(ImageUtils::copyRotate(picture, 360).pixel(0, 0), qRgba(255, 0, 0, 255));
}

// A JPEG whose EXIF orientation is 6 ("turn 90° clockwise to view") comes out turned.
void TestImageUtils::jpegDecodeAppliesExifOrientation()
{
    RgbaImage picture = ImageUtils::createImage(64, 32);
    picture.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // picture is encoded.
    QPainter(&picture).fillRect(0, 0, 16, 16, Qt::red);
    QByteArray jpeg = ImageUtils::encodeJpg(picture, 95);
    const RgbaImage plain = ImageUtils::decodeJpg(jpeg);
    QCOMPARE(plain.size(), QSize(64, 32));
    QCOMPARE(plain.format(), QImage::Format_RGBA8888);
    // APP1 "Exif": big-endian TIFF header, one IFD entry 0x0112 (Orientation), SHORT, 1, value 6.
    const uchar exif[] = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,
                          0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
    // Offset 2 is just after the two-byte start-of-image marker. The segment's length field, 0x22
    // = 34, counts itself and the data but not the marker, which matches the 36 bytes of the
    // array.
    jpeg.insert(2, reinterpret_cast<const char *>(exif), sizeof exif);
    const RgbaImage turned = ImageUtils::decodeJpg(jpeg);
    QCOMPARE(turned.size(), QSize(32, 64));
    // Turned clockwise, (28, 4) shows what was at (4, 3), inside the red square. JPEG is lossy, so
    // the checks ask for a strong channel and not an exact colour.
    QVERIFY(qRed(turned.pixel(28, 4)) > 200);  // the red corner is now top-right
    QVERIFY(qBlue(turned.pixel(4, 60)) > 200);
}

void TestImageUtils::nonJpegBytesDecodeToNothing()
{
    RgbaImage picture = ImageUtils::createImage(8, 8);
    picture.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // A valid PNG that Qt could read must still give a null image: decodeJpg takes JPEG only.
    QVERIFY(ImageUtils::decodeJpg(png).isNull());
    QVERIFY(ImageUtils::decodeJpg(QByteArray()).isNull());
    // Starts with JPEG's first bytes but holds no picture, so the opening bytes alone are not
    // enough. The length 12 includes the literal's closing zero.
    QVERIFY(ImageUtils::decodeJpg(QByteArray("\xFF\xD8\xFF garbage", 12)).isNull());
}

// Runs with a QCoreApplication, so no display is needed. The .moc include after it supplies the
// meta-object code for a Q_OBJECT class declared in a source file.
QTEST_GUILESS_MAIN(TestImageUtils)
#include "test_image_utils.moc"
