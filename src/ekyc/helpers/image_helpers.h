#pragma once
#include <QImage>
#include <QString>

namespace ekyc {

class ImageHelpers {
public:
    // Enlarges a small photo before upload: width below 480 -> width 480; else height below 480 ->
    // height 480; the other side scales in proportion (truncated), nearest-neighbour sampling.
    static QImage resizeImageToMinimumWidthHeight(const QImage &image);
    // Decodes a photo with its stored (EXIF) orientation applied to the pixels.
    static QImage readOriented(const QString &path);
};

} // namespace ekyc
