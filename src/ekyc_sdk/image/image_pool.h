#pragma once
#include <QSize>
#include <cstddef>
#include <vector>

#include "image/image_utils.h"

namespace ekyc_sdk {

// RGBA pictures that a worker writes again once nobody else holds them. A picture handed out is
// shared (QImage's implicit sharing) with whoever keeps a copy, such as the UI thread holding a
// guide-window picture; the pool writes it again only after the last copy is gone, and uses
// another one meanwhile. Used by one thread.
class ImagePool {
public:
    explicit ImagePool(std::size_t capacity);

    // A picture of this size that nobody else shares, its pixels as they were: write it through
    // bits() (no copy is made then) before handing out copies. Valid until the next take().
    RgbaImage &take(QSize size);

private:
    std::size_t m_capacity;
    std::vector<RgbaImage> m_images;
    std::size_t m_oldest = 0; // replaced when every picture is still held elsewhere
};

} // namespace ekyc_sdk
