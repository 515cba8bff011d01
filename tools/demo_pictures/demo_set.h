#pragma once
#include <QImage>
#include <QString>
#include <vector>

#include "utils/sdk_config.h"

// The demo pictures: camera scenes of 720 × 1280 (a phone held upright) that the demo models
// classify as named, for the simulated camera, the demo and the tests.
namespace demo_models {

// The screen the scenes are composed for: 390 × 844 logical pixels, with the card and face
// guide windows of the capture screens.
ekyc_sdk::SdkConfig cardScreenConfig();
ekyc_sdk::SdkConfig faceScreenConfig();
constexpr int kSceneWidth = 720;
constexpr int kSceneHeight = 1280;

struct DemoPicture {
    QString fileName;   // e.g. "card_front_chip.png"
    QImage scene;       // 720 × 1280
    int expectedClass;  // the demo model's answer on the guide window (-1: not classified)
    QString meaning;
};

// Card scenes: the card under the card window; the expected class is a CardValidationClass index.
std::vector<DemoPicture> cardScenes();

// Face scenes from a portrait (and a second one for the two-face scene); the expected class is a
// face-model index (0 VALID … 4 COVER), or -1 where the pipeline answers before the classifier.
// Empty when the portraits cannot be read.
std::vector<DemoPicture> faceScenes(const QString &portraitPath, const QString &secondPortraitPath);

} // namespace demo_models
