/*
 * Reads photos the right way up and enlarges small ones in whole-number arithmetic.
 */
#include "helpers/image_helpers.h"

#include <QImageReader>

namespace ekyc {

QImage ImageHelpers::resizeImageToMinimumWidthHeight(const QImage &image)
{
    constexpr int minimum = 480;
    if (image.isNull()) return image;
    if (image.width() < minimum) {
        // A 320x240 photo becomes 480x360 here; a 640x360 one passes on and becomes 853x480 below.
        // The 64-bit product cannot overflow as an int could.
        const int height = int(qint64(image.height()) * minimum / image.width());
        return image.scaled(minimum, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (image.height() >= minimum) return image;
    const int width = int(qint64(image.width()) * minimum / image.height());
    return image.scaled(width, minimum, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage ImageHelpers::readOriented(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace ekyc
