#include <QRandomGenerator>
#include <QtTest>

#include "frame_builders.h"
#include "image/frame_converter.h"

using namespace ekyc_sdk;

Q_DECLARE_METATYPE(ekyc_sdk::CameraImage)

namespace {

enum class Chroma { planar, interleaved };

QByteArray randomBytes(QRandomGenerator &random, qsizetype size)
{
    QByteArray bytes(size, 0);
    for (char &b : bytes)
        b = static_cast<char>(random.bounded(256));
    return bytes;
}

// A YUV 4:2:0 frame of random samples. Interleaved chroma is laid out as Android delivers it: one
// buffer of U, V pairs, the U plane ending on its last sample and the V plane starting one byte
// later. lumaPadding bytes follow each luma row.
CameraImage randomYuvFrame(int width, int height, Chroma chroma, int lumaPadding = 0)
{
    QRandomGenerator random(static_cast<quint32>(width * 7919 + height));
    const int lumaStride = width + lumaPadding, chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    CameraImage frame = test::i420Frame(width, height, randomBytes(random, qsizetype(lumaStride) * height),
                                        randomBytes(random, qsizetype(chromaWidth) * chromaHeight),
                                        randomBytes(random, qsizetype(chromaWidth) * chromaHeight));
    frame.planes[0].bytesPerRow = lumaStride;
    if (chroma == Chroma::interleaved) {
        const QByteArray pairs = randomBytes(random, qsizetype(2) * chromaWidth * chromaHeight);
        frame.planes[1] = Plane{pairs.left(pairs.size() - 1), 2 * chromaWidth, 2, {}, {}};
        frame.planes[2] = Plane{pairs.mid(1), 2 * chromaWidth, 2, {}, {}};
    }
    return frame;
}

CameraImage randomBgraFrame(int width, int height, int rowPadding)
{
    QRandomGenerator random(static_cast<quint32>(width + height));
    const int stride = 4 * width + rowPadding;
    CameraImage frame;
    frame.format = ImageFormatGroup::bgra8888;
    frame.width = width;
    frame.height = height;
    frame.planes = {Plane{randomBytes(random, qsizetype(stride) * height), stride, 4, width, height}};
    return frame;
}

CameraImage faceScreenFrame()
{
    return randomYuvFrame(64, 48, Chroma::interleaved);
}

SdkConfig faceScreen()
{
    SdkConfig config;
    config.screenSize = QSizeF(390, 844);
    config.maskView = {0, 173, 390, 844 - 346};
    return config;
}

} // namespace

// The detection worker's conversion into kept buffers gives exactly the pictures of the plain
// operations (convert, then turn; crop), and never writes a picture someone still holds.
class TestFrameConverter : public QObject {
    Q_OBJECT
private slots:
    void sameAsConvertThenRotate_data();
    void sameAsConvertThenRotate();
    void otherFormatsAndBrokenFramesAsThePlainConversion();
    void windowSameAsCropImage();
    void aPictureStillHeldIsNeverWritten();
    void aWindowHeldAloneKeepsItsPixels();
    void aPictureLetGoIsWrittenAgain();
};

void TestFrameConverter::sameAsConvertThenRotate_data()
{
    QTest::addColumn<CameraImage>("frame");
    // 1280 × 720 as an Android camera delivers it; 48 × 32 fills whole 16 × 8 blocks; 70 × 38
    // leaves strips after them; odd sizes and padded rows take the other ways.
    const struct {
        const char *name;
        CameraImage frame;
    } frames[] = {
        {"1280x720 interleaved", randomYuvFrame(1280, 720, Chroma::interleaved)},
        {"48x32 planar", randomYuvFrame(48, 32, Chroma::planar)},
        {"70x38 interleaved", randomYuvFrame(70, 38, Chroma::interleaved)},
        {"70x38 planar, padded luma rows", randomYuvFrame(70, 38, Chroma::planar, 6)},
        {"37x23 interleaved (odd)", randomYuvFrame(37, 23, Chroma::interleaved)},
        {"2x2 planar", randomYuvFrame(2, 2, Chroma::planar)},
        {"BGRA 33x20, padded rows", randomBgraFrame(33, 20, 8)},
    };
    for (const auto &[name, frame] : frames)
        QTest::newRow(name) << frame;
}

void TestFrameConverter::sameAsConvertThenRotate()
{
    QFETCH(CameraImage, frame);
    const RgbaImage upright = *ImageUtils::convertCameraImage(frame);
    FrameConverter converter;
    for (int degrees : {0, 90, 180, 270, -90, 450}) {
        const std::optional<RgbaImage> converted = converter.convert(frame, degrees);
        QVERIFY(converted.has_value());
        const RgbaImage expected = ImageUtils::copyRotate(upright, degrees);
        QCOMPARE(converted->format(), QImage::Format_RGBA8888);
        QCOMPARE(converted->size(), expected.size());
        QVERIFY2(*converted == expected, qPrintable(QStringLiteral("turned by %1°").arg(degrees)));
    }
}

void TestFrameConverter::otherFormatsAndBrokenFramesAsThePlainConversion()
{
    FrameConverter converter;
    CameraImage jpeg = randomYuvFrame(8, 8, Chroma::planar);
    jpeg.format = ImageFormatGroup::jpeg;
    QVERIFY(!converter.convert(jpeg, 90).has_value());
    CameraImage truncated = randomYuvFrame(64, 64, Chroma::interleaved);
    truncated.planes[1].bytes.chop(40);
    QVERIFY_THROWS_EXCEPTION(ImageConversionError, converter.convert(truncated, 90));
    CameraImage noSize = randomBgraFrame(4, 4, 0);
    noSize.planes[0].width.reset();
    QVERIFY_THROWS_EXCEPTION(ImageConversionError, converter.convert(noSize, 0));
    // An angle no camera uses goes the plain way.
    const CameraImage frame = randomYuvFrame(20, 10, Chroma::planar);
    QCOMPARE(*converter.convert(frame, 45), ImageUtils::copyRotate(*ImageUtils::convertCameraImage(frame), 45));
}

void TestFrameConverter::windowSameAsCropImage()
{
    FrameConverter converter;
    const RgbaImage picture = *converter.convert(randomYuvFrame(720, 1280, Chroma::interleaved), 0);
    const RgbaImage window = converter.cropWindow(picture, faceScreen());
    QCOMPARE(window.size(), QSize(591, 755));
    QCOMPARE(window, ImageUtils::cropImage(picture, faceScreen()));
    // A guide window past the picture is clamped the same way.
    SdkConfig beyond = faceScreen();
    beyond.maskView = {300, 700, 400, 400};
    QCOMPARE(converter.cropWindow(picture, beyond), ImageUtils::cropImage(picture, beyond));
}

void TestFrameConverter::aPictureStillHeldIsNeverWritten()
{
    FrameConverter converter;
    const CameraImage first = randomYuvFrame(64, 48, Chroma::planar), second = randomYuvFrame(64, 48, Chroma::interleaved);
    const RgbaImage heldPicture = *converter.convert(first, 90);
    const RgbaImage heldWindow = converter.cropWindow(heldPicture, faceScreen());
    const RgbaImage pictureCopy = heldPicture.copy(), windowCopy = heldWindow.copy();
    // More frames than either pool holds pictures, while the first frame's pictures are held.
    for (int i = 0; i < 6; ++i) {
        const RgbaImage picture = *converter.convert(i % 2 ? first : second, 90);
        const RgbaImage window = converter.cropWindow(picture, faceScreen());
        QVERIFY(picture.constBits() != heldPicture.constBits());
        QVERIFY(window.constBits() != heldWindow.constBits());
    }
    QCOMPARE(heldPicture, pictureCopy);
    QCOMPARE(heldWindow, windowCopy);
}

// The window is a view into its picture: held without the picture, it still keeps the
// picture's pixels from being written again, in the worker's later frames and after the
// converter is gone.
void TestFrameConverter::aWindowHeldAloneKeepsItsPixels()
{
    const CameraImage first = randomYuvFrame(64, 48, Chroma::planar), second = randomYuvFrame(64, 48, Chroma::interleaved);
    RgbaImage heldWindow, windowCopy;
    {
        FrameConverter converter;
        heldWindow = converter.cropWindow(*converter.convert(first, 90), faceScreen());
        windowCopy = heldWindow.copy();
        for (int i = 0; i < 6; ++i)
            QVERIFY(converter.cropWindow(*converter.convert(second, 90), faceScreen()) != windowCopy);
        QCOMPARE(heldWindow, windowCopy);
    }
    QCOMPARE(heldWindow, windowCopy);
}

void TestFrameConverter::aPictureLetGoIsWrittenAgain()
{
    FrameConverter converter;
    const CameraImage frame = faceScreenFrame();
    const uchar *pictureBits = nullptr, *windowBits = nullptr;
    {
        const RgbaImage picture = *converter.convert(frame, 90);
        const RgbaImage window = converter.cropWindow(picture, faceScreen());
        pictureBits = picture.constBits();
        windowBits = window.constBits();
    }
    const RgbaImage picture = *converter.convert(frame, 90);
    const RgbaImage window = converter.cropWindow(picture, faceScreen());
    QCOMPARE(picture.constBits(), pictureBits);
    QCOMPARE(window.constBits(), windowBits);
    // A frame of another size takes a buffer of its own size.
    const RgbaImage larger = *converter.convert(randomYuvFrame(96, 64, Chroma::planar), 90);
    QCOMPARE(larger.size(), QSize(64, 96));
}

QTEST_GUILESS_MAIN(TestFrameConverter)
#include "test_frame_converter.moc"
