#pragma once
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/camera/frame_builder.h"
#include "image/camera_image.h"

namespace ekyc {

// Failures a simulated camera can be told to have, so the screens' error paths can be exercised.
struct CameraFaults {
    bool noCamera = false;          // the listing finds no camera
    bool listingError = false;      // the listing fails with a camera error
    bool initializeError = false;   // initialise fails
    bool takePictureError = false;  // take picture fails with a camera error
    bool recordingError = false;    // start video recording fails with a camera error
    bool recordingNoFile = false;   // stop video recording gives no file
    bool recordingUnreadable = false;   // stop video recording names a file that is gone (storage cleared)

    static CameraFaults fromJson(const QJsonObject &object);
    bool operator==(const CameraFaults &) const = default;
};

// One picture of a shot and how long it stays (0: until the shot changes).
struct SceneFrame {
    QString picture;    // a file path, "color:#rrggbb", or "clip:<shot>#<n>" (a decoded video frame)
    int durationMs = 0;
};

// What a camera sees: one picture, or pictures over time (looping or holding the last one).
struct SceneShot {
    std::vector<SceneFrame> frames;
    bool loop = true;
    // The picture shown `elapsedMs` after the shot began.
    const QString &pictureAt(qint64 elapsedMs) const;
};

struct SceneCamera {
    ekyc_sdk::CameraDescription description;
    FrameLayout layout = FrameLayout::yuv420Planar;
    int framesPerSecond = 30;
    std::optional<int> exifOrientation;   // default: the one matching the sensor orientation
    QString shot;                         // what it sees unless something else is chosen
    QStringList shotsByOpening;           // the n-th controller opened on it sees entry n (cycling)
};

// A scene file: the cameras, what they see, what screens show, and injected faults.
//
// {
//   "cameras": [{"name": "back", "lensDirection": "back", "sensorOrientation": 90,
//                "frameLayout": "yuv420Interleaved", "fps": 30, "exifOrientation": 6,
//                "shot": "nobody", "shotsByOpening": ["id_front", "id_back"]}],
//   "shots": {"id_front": {"picture": "id_card_front.png"},
//             "turning": {"sequence": [{"picture": "face_left.png", "ms": 1500}, ...], "loop": true},
//             "clip": {"video": "head_turn.mp4", "fps": 8, "maxFrames": 32}},
//   "screens": {"/step_three_back_camera": "id_back"},
//   "faults": {"takePictureError": true},
//   "initializeDelayMs": 50, "stillDelayMs": 30, "shutterAfterMs": 0
// }
//
// A variant names another scene file of its folder as its "base": it keeps everything of the base
// it does not say itself, and its "shots", "screens", "faults" and "expect" entries are added to
// the base's (replacing those of the same name). "expect" is for the scenes' build-time check
// (the camera ignores it). Picture and video paths are relative to the scene file. Video shots are
// decoded once, when the scene is read, to at most "fps" pictures a second (default 10) and
// "maxFrames" pictures (default 40).
struct CameraScene {
    std::vector<SceneCamera> cameras;
    std::map<QString, SceneShot> shots;
    std::map<QString, QString> screens;
    std::map<QString, QImage> clipPictures;   // decoded frames of the video shots
    CameraFaults faults;
    int initializeDelayMs = 50;
    int stillDelayMs = 30;
    // "shutterAfterMs": the shutter key is pressed once this long after a controller's frames
    // begin (0: never), for hosts that run without anyone to tap the screen.
    int shutterAfterMs = 0;

    // Throws std::runtime_error with the reason when the file cannot be used.
    static CameraScene load(const QString &path);
    // The file's JSON with its base files folded in.
    static QJsonObject readJson(const QString &path);
    static CameraScene fromJson(const QJsonObject &object, const QString &baseDirectory);
    // Two cameras (back, then front) seeing a test pattern; used when no scene file is named.
    static CameraScene builtIn();

    int cameraIndex(const QString &name) const;
};

} // namespace ekyc
