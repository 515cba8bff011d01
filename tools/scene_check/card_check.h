#pragma once
#include <QString>

#include "platform/camera/camera_scene.h"
#include "check_clock.h"

// The outcome a card screen on `route` reaches from one tap of its capture control, by both of
// its paths: iOS (a still JPEG with its EXIF orientation at the card preset, read back by
// CardValidation::detectFromFile) and Android (the latest YUV frame, turned by the sensor
// orientation in CardValidation::detect). The analysis package sees the screen's guide window on
// the module's screen and the screen's side. Each is the CardValidationClass name, or what went
// wrong ("no callback: …").
struct CardReading {
    QString still;
    QString frame;
};

CardReading readCard(const ekyc::CameraScene &scene, const QString &route, CheckClock &clock);
