/*
 * Describes the capture screens' guide windows as SDK configurations and has the SDK's cropRect
 * turn them into rectangles in a camera picture.
 */
#include "screen_geometry.h"

#include "image/image_utils.h"

namespace demo_pictures {

ekyc_sdk::SdkConfig cardScreenConfig(QSizeF screen, ekyc_sdk::ValidationStep step)
{
    ekyc_sdk::SdkConfig config;
    config.screenSize = screen;
    // On the 360 × 780 screen this is 328 × 228.
    config.maskView = {16, 210, screen.width() - 32, 228};
    config.validationStep = step;
    return config;
}

ekyc_sdk::SdkConfig faceScreenConfig(QSizeF screen)
{
    ekyc_sdk::SdkConfig config;
    config.screenSize = screen;
    // Leaves 173 above and below, so the window is centred: 434 high on a 780 screen.
    config.maskView = {0, 173, screen.width(), screen.height() - 346};
    config.validationStep = ekyc_sdk::ValidationStep::CARDBACK;
    return config;
}

QRect cardWindow(QSize pictureSize, QSizeF screen)
{
    return ekyc_sdk::ImageUtils::cropRect(pictureSize, cardScreenConfig(screen));
}

QRect faceWindow(QSize pictureSize, QSizeF screen)
{
    return ekyc_sdk::ImageUtils::cropRect(pictureSize, faceScreenConfig(screen));
}

} // namespace demo_pictures
