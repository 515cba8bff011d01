// Arbitrary bytes as a card still: JPEG decode with its EXIF orientation applied, then what the
// card validator does with the picture (the guide-window crop of a phone screen and the scaling
// to upload size). Each step gives a picture or none; nothing crashes, and a picture that comes
// out covers the upload size.
#include "fuzz_check.h"

#include "image/image_utils.h"

#include <QGuiApplication>

using namespace ekyc_sdk;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // the JPEG reader is one of Qt's image plugins
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const RgbaImage picture = ImageUtils::decodeJpg(bytes);
    if (picture.isNull()) return 0;
    FUZZ_CHECK(picture.format() == QImage::Format_RGBA8888, "a decoded picture is no RGBA image");

    // the card screens' guide window on a 390 × 844 phone screen
    SdkConfig config;
    config.screenSize = QSizeF(390, 844);
    config.maskView = MaskView{16, 210, 358, 228};
    const RgbaImage card = ImageUtils::cropImage(picture, config);
    if (card.isNull()) return 0;
    FUZZ_CHECK(card.width() <= picture.width() && card.height() <= picture.height(), "the crop is larger than the picture");
    const RgbaImage upload = ImageUtils::resize(card, 640, 480);
    FUZZ_CHECK(!upload.isNull() && upload.width() >= 640 && upload.height() >= 480, "the upload picture does not cover 640 × 480");
    return 0;
}
