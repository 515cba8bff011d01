#pragma once
#include <QImage>
#include <QString>
#include <vector>

#include "demo_set.h"

// The simulated camera's scene pictures: upright camera pictures of 1080 × 1920 (the largest
// preset the capture screens use) composed for the module's screen (360 × 780), so that the
// capture screens' guide windows hold what each picture is for.
namespace demo_pictures {

inline constexpr QSize kSceneSize{1080, 1920};

struct ScenePicture {
    QString fileName;
    QImage picture;
    QString shows;   // what the camera sees, for the scenes' README and the tool's listing
};

std::vector<ScenePicture> scenePictures(const Photos &photos);

} // namespace demo_pictures
