/*
 * Encodes an upright picture the way a camera stores it: the pixels are turned back to the
 * sensor's view, compressed by Qt, and an EXIF segment built with libexif is spliced in behind the
 * JPEG start marker. The display transform is the common reference, since its inverse produces the
 * stored pixels and the tag tells viewers to apply it again. Failures surface as CameraException
 * with the code takePictureFailed.
 */
#include "platform/camera/still_writer.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <libexif/exif-data.h>
#include <memory>

#include "platform/camera_service.h"

namespace ekyc {
namespace {

// An EXIF block (starting "Exif\0\0") holding IFD0 with the orientation tag.
QByteArray exifBlock(int orientation)
{
    // The deleter drops the reference on each way out, including the throws below.
    std::unique_ptr<ExifData, decltype(&exif_data_unref)> data(exif_data_new(), &exif_data_unref);
    if (!data) throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("cannot create EXIF data"));
    exif_data_set_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_data_type(data.get(), EXIF_DATA_TYPE_COMPRESSED);
    exif_data_set_byte_order(data.get(), EXIF_BYTE_ORDER_INTEL);
    // Completes the block with the tags the specification requires, so the data type and byte
    // order have to be set before it.
    exif_data_fix(data.get());

    ExifContent *ifd0 = data->ifd[EXIF_IFD_0];
    ExifEntry *entry = exif_content_get_entry(ifd0, EXIF_TAG_ORIENTATION);
    if (!entry) {
        entry = exif_entry_new();
        // The entry must belong to a content before it is initialized, because libexif takes the
        // byte order from the parent data.
        exif_content_add_entry(ifd0, entry);
        exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
        exif_entry_unref(entry);   // the content keeps its own reference
    }
    // The byte order must match the one set on the data: orientation 6 is stored as the bytes 06
    // 00.
    exif_set_short(entry->data, EXIF_BYTE_ORDER_INTEL, ExifShort(orientation));

    unsigned char *bytes = nullptr;
    unsigned int length = 0;
    exif_data_save_data(data.get(), &bytes, &length);
    if (!bytes || length == 0)
        throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("cannot write EXIF data"));
    QByteArray block(reinterpret_cast<const char *>(bytes), qsizetype(length));
    // libexif allocated the buffer and leaves it to the caller; block already has its own copy.
    free(bytes);
    return block;
}

} // namespace

// In Qt, a * b applies a first and then b, and positive angles turn clockwise on screen, so 270 is
// a quarter turn anticlockwise.
QTransform exifDisplayTransform(int orientation)
{
    const QTransform mirror = QTransform::fromScale(-1, 1);
    const QTransform flip = QTransform::fromScale(1, -1);
    switch (orientation) {
    case 2: return mirror;
    case 3: return QTransform().rotate(180);
    case 4: return flip;
    case 5: return flip * QTransform().rotate(90);      // flip, then a quarter turn clockwise
    case 6: return QTransform().rotate(90);
    case 7: return mirror * QTransform().rotate(90);
    case 8: return QTransform().rotate(270);
    default: return {};
    }
}

int exifOrientationForSensor(int sensorOrientation)
{
    // Brings negative and large angles into 0 to 359: -90 becomes 270 and gives 8, 450 becomes 90
    // and gives 6. Angles that are not quarter turns give 1.
    switch (((sensorOrientation % 360) + 360) % 360) {
    case 90: return 6;
    case 180: return 3;
    case 270: return 8;
    default: return 1;
    }
}

QByteArray encodeJpegWithOrientation(const QImage &upright, int orientation, int quality)
{
    if (upright.isNull())
        throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("no picture to save"));
    // With orientation 6, a 300x400 upright picture is stored as 400x300, and the viewer's
    // clockwise quarter turn restores it. RGB32 drops the alpha channel, which JPEG cannot hold.
    const QImage stored = upright.transformed(exifDisplayTransform(orientation).inverted())
                              .convertToFormat(QImage::Format_RGB32);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    if (!writer.write(stored))
        throw CameraException(QStringLiteral("takePictureFailed"), writer.errorString());
    // The insertion at offset 2 below is only right if the data opens with the two-byte start
    // marker, so that is checked first.
    if (jpeg.size() < 4 || quint8(jpeg[0]) != 0xFF || quint8(jpeg[1]) != 0xD8)
        throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("the encoder wrote no JPEG"));

    // APP1 goes right after the start-of-image marker, where EXIF readers look first.
    const QByteArray exif = exifBlock(orientation);
    // A JPEG segment length counts its own two bytes but not the marker: a 100-byte block gives
    // 102, written as 00 66. The field has 16 bits, hence the limit.
    const int segmentLength = int(exif.size()) + 2;
    if (segmentLength > 0xFFFF)
        throw CameraException(QStringLiteral("takePictureFailed"), QStringLiteral("EXIF block too large"));
    QByteArray app1;
    app1.append(char(0xFF)).append(char(0xE1));
    // JPEG lengths are high byte first, whatever byte order the EXIF block uses inside.
    app1.append(char(segmentLength >> 8)).append(char(segmentLength & 0xFF));
    app1.append(exif);
    jpeg.insert(2, app1);
    return jpeg;
}

void writeJpegWithOrientation(const QImage &upright, int orientation, const QString &path, int quality)
{
    const QByteArray jpeg = encodeJpegWithOrientation(upright, orientation, quality);
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves an
    // existing file at path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
        throw CameraException(QStringLiteral("takePictureFailed"),
                              QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace ekyc
