#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "image/image_pool.h"
#include "image/image_utils.h"
#include "image/yuv420_converter.h"

namespace ekyc_sdk {

// The detection worker's picture making: camera frames converted and turned upright in one
// pass, and guide-window crops, written into buffers kept from one frame to the next. In a
// steady stream of frames it allocates nothing large: a picture comes back to its pool once
// every copy handed out (to the UI thread, to the liveness worker) is gone. One per worker.
class FrameConverter {
public:
    // The frame as ImageUtils::convertCameraImage converts it, turned clockwise by degrees as
    // ImageUtils::copyRotate turns it; std::nullopt for another format group. Throws
    // ImageConversionError for a frame that cannot be converted.
    std::optional<RgbaImage> convert(const CameraImage &frame, int degreesClockwise);

    // ImageUtils::cropImage of an RGBA picture: for an RGBA8888 picture, a view into it (rows
    // the picture's width apart) that keeps it from being written again while the view lives.
    RgbaImage cropWindow(const RgbaImage &picture, const SdkConfig &sdkConfig);

private:
    // A YUV frame of even width and height converted and turned by one or three quarter turns:
    // turning its 1.5 bytes a pixel in small stripes costs far less than turning RGBA pixels.
    void convertQuarterTurned(const yuv420::Planes &planes, int quarterTurns, std::uint32_t *out);

    // The converted frame is shared with the answer, and with every copy of its window: the UI
    // thread's (the screen's callback, the frame under liveness check) and the liveness worker's.
    ImagePool m_pictures{4};
    std::vector<std::uint32_t> m_band;
    std::vector<std::uint8_t> m_stripe;
};

} // namespace ekyc_sdk
