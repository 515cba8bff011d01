#include "image_pool.h"

#include <algorithm>
#include <atomic>

namespace ekyc_sdk {

ImagePool::ImagePool(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1))
{
    m_images.reserve(m_capacity); // take()'s references stay valid while the pool fills
}

RgbaImage &ImagePool::take(QSize size)
{
    // isDetached() reads the share count that other threads lower when they drop their copies;
    // the fence orders their reads of the pixels before our writes.
    auto freeImage = [](const RgbaImage &image) {
        const bool free = image.isDetached();
        if (free)
            std::atomic_thread_fence(std::memory_order_acquire);
        return free;
    };
    for (RgbaImage &image : m_images) {
        if (image.size() == size && freeImage(image))
            return image;
    }
    for (RgbaImage &image : m_images) {
        if (freeImage(image)) { // the frame changed size
            image = ImageUtils::createImage(size.width(), size.height());
            return image;
        }
    }
    if (m_images.size() < m_capacity) {
        m_images.push_back(ImageUtils::createImage(size.width(), size.height()));
        return m_images.back();
    }
    RgbaImage &replaced = m_images[m_oldest]; // its holder keeps its copy
    m_oldest = (m_oldest + 1) % m_images.size();
    replaced = ImageUtils::createImage(size.width(), size.height());
    return replaced;
}

} // namespace ekyc_sdk
