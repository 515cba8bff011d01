#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTransform>

namespace ekyc {

// What a viewer does to the stored pixels to show a picture whose EXIF orientation tag is
// `orientation` (1 to 8); identity for any other value.
QTransform exifDisplayTransform(int orientation);

// The EXIF orientation of a picture a sensor turned anticlockwise by `sensorOrientation` degrees.
int exifOrientationForSensor(int sensorOrientation);

// JPEG bytes of `upright` stored the way a camera stores a still: pixels as the sensor saw them and
// an EXIF APP1 orientation tag that turns them upright again. Throws CameraException when the
// picture cannot be encoded.
QByteArray encodeJpegWithOrientation(const QImage &upright, int orientation, int quality = 90);

// The same, written to `path`.
void writeJpegWithOrientation(const QImage &upright, int orientation, const QString &path, int quality = 90);

} // namespace ekyc
