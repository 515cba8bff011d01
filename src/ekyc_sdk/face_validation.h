#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ai_service/detector.h"
#include "ai_service/face_liveness.h"
#include "face_validation_class.h"
#include "utils/detect_isolate.h"
#include "utils/face_liveness_isolate.h"
#include "utils/clock.h"
#include "utils/sdk_config.h"
#include "utils/throttler.h"

namespace ekyc_sdk {

// Guides the customer's face during the liveness video. Frames offered with runDetect pass a
// 300 ms throttle and a busy flag, then go to the detection worker (conversion, detector on the
// whole frame and on the guide window); a window with exactly one face goes on to the liveness
// worker (face-condition classifier). Both outcomes reach the screen through its callbacks, on
// the UI thread. Lives on the UI thread; stop() (or destruction) ends both workers. The throttle
// runs on the given clock (the module hands over its own; tests a manual one).
class FaceValidation : public QObject {
    Q_OBJECT
public:
    // Window detections, window picture, isValid, outcome name, English message, head turn (−100..100).
    using FaceDetectionCallback = std::function<void(const Detections &inWindow, const RgbaImage &windowImage, bool isValid,
                                                     const QString &name, const QString &enMessage, double percent)>;
    // isValid, outcome name, Vietnamese message.
    using FaceLivenessCallback = std::function<void(bool isValid, const QString &name, const QString &vnMessage)>;

    FaceValidation(SdkConfigPtr sdkConfig, Clock &clock, FaceDetectionCallback faceDetectionCallback,
                   FaceLivenessCallback faceLivenessCallback, QObject *parent = nullptr);
    // On real time, for the package used on its own.
    FaceValidation(SdkConfigPtr sdkConfig, FaceDetectionCallback faceDetectionCallback,
                   FaceLivenessCallback faceLivenessCallback, QObject *parent = nullptr);
    ~FaceValidation() override;

    void runDetect(const CameraImage &frame);
    // The camera that films: its sensor orientation turns the frames on Android.
    void changeCamera(const CameraDescription &cameraDescription);
    // The camera whose lens sets the head-turn percentage's sign (SdkConfig::headTurnCamera).
    void changeHeadTurnCamera(const CameraDescription &cameraDescription);
    // Ends both workers; later frames and answers are ignored and no callback follows.
    void stop();

    // Whether the detection worker and model are ready (frames are dropped until then).
    bool isReady() const;
    bool isLivenessReady() const;
    bool isDetecting() const { return _isDetecting; }
    bool isRecog() const { return _isRecog; }

    // The pipeline's steps, public for the screens' tests.
    void _faceDetectValidation(const Detections &whole, const Detections &inWindow, const RgbaImage &windowImage);
    static double _triangle_area(double x1, double y1, double x2, double y2, double x3, double y3);
    double _computePercent(double a, double b) const;
    void _faceLivenessValidation(const std::optional<std::vector<float>> &scores);

    // The answer listener (the workers' answers arrive here, on the UI thread).
    void _onDetectAnswer(const DetectAnswer &answer);
    void _onLivenessAnswer(const LivenessAnswer &answer);

    double currentSmallFaceThreshold = 0.25;
    FaceDetectionCallback faceDetectionCallback;
    FaceLivenessCallback faceLivenessCallback;
    Throttler throttler;

    // The frame whose liveness request is out.
    Detections _forRecogDetections;
    Detections _forRecogFaceInCenterBox;
    RgbaImage _forRecogBoxImage;

signals:
    void detectionRequestSent();
    void livenessRequestSent();

private:
    SdkConfigPtr _sdkConfig;
    Detector _detector;
    FaceLiveness _faceLiveness;
    DetectIsolate _isolateUtils;
    FaceLivenessIsolate _faceLivenessIsolate;
    bool _isDetecting = false;
    bool _isRecog = false;
    bool _stopped = false;
};

} // namespace ekyc_sdk
