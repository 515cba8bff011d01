#pragma once
#include <QRect>
#include <QSizeF>

#include "utils/sdk_config.h"

// The screens the pictures are composed for, and where the capture screens' guide windows fall
// in a camera picture (the analysis package's own crop, so nothing here can drift from it).
namespace demo_pictures {

// The module's window (the capture screens as the demo and the journeys show them).
inline constexpr QSizeF kModuleScreen{360, 780};
// The phone screen the analysis package's tests compose their fixtures for.
inline constexpr QSizeF kFixtureScreen{390, 844};

// The card screens' configuration: window left 16, top 210, width = screen width − 32, height 228.
ekyc_sdk::SdkConfig cardScreenConfig(QSizeF screen, ekyc_sdk::ValidationStep step = ekyc_sdk::ValidationStep::CARDFRONT);
// The face screens' configuration: window left 0, top 173, full width, height = screen height − 346.
ekyc_sdk::SdkConfig faceScreenConfig(QSizeF screen);

// The guide window in a picture of `pictureSize` shown full-screen (cover, centred).
QRect cardWindow(QSize pictureSize, QSizeF screen);
QRect faceWindow(QSize pictureSize, QSizeF screen);

} // namespace demo_pictures
