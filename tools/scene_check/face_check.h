#pragma once
#include <QString>
#include <vector>

#include "platform/camera/camera_scene.h"
#include "check_clock.h"

// What the face pipeline makes of one frame of the liveness screens' camera (cameras[1], the
// "high" preset, frames upright and mirrored as iOS delivers a front camera's), with the screens'
// configuration: the face guide window on the module's screen and cameras[1] as the camera
// description, as the screens pass it. (The Android path, sensor frames turned by the pipeline,
// reads the same; the liveness screen's tests check it.)
struct FaceReading {
    QString detection;        // the detection outcome's name
    double percent = 0;       // the head turn the screen steers by
    QString liveness;         // the liveness outcome's name
    int wholeFaces = 0;       // faces in the whole frame
    QString describe() const;
};

// The readings `atMs` after the shot of `route` began, one per time.
std::vector<FaceReading> readFaces(const ekyc::CameraScene &scene, const QString &route, const std::vector<qint64> &atMs,
                                   CheckClock &clock);

// Whether `reading` is what `verdict` promises; "" when it is, else why not.
//   centred       one face in the oval, turned less than the screen's 50, bare (VALID, VALID)
//   turned left   one face turned far enough for the screen's "turn left" (percent < −50)
//   turned right  one face turned far enough for the screen's "turn right" (percent > 50)
//   nobody        no face anywhere (NO_FACE, NO_FACE)
//   two faces     TWO_FACE from both the detection and the liveness outcome
//   covered       one face, covered (liveness HAND or COVER: "Khuôn mặt bị che")
//   far           one face, too small in the oval (liveness SMALL_FACE)
//   off-centre    one face in the frame, none in the oval (NO_FACE, NO_FACE)
QString unmetVerdict(const QString &verdict, const FaceReading &reading);
