/*
 * Runs camera frames through two workers, one finding faces and one scoring the face's condition,
 * and reports each stage through its own callback. runDetect sends a frame; its answer is reported
 * at once and, when no liveness round is open, also opens one. _isDetecting and _isRecog hold each
 * worker to one pending request, so frames that come too early are dropped instead of queued. The
 * _forRecog members keep the detections a liveness round began with until its scores arrive.
 */
#include "face_validation.h"

#include <algorithm>
#include <cmath>

#include "utils/score_utils.h"
#include "utils/sdk_console.h"
#include "utils/sdk_platform.h"

namespace ekyc_sdk {

// Uses the shared system clock for the throttling; the constructor below takes the clock as an
// argument.
FaceValidation::FaceValidation(SdkConfigPtr sdkConfig, FaceDetectionCallback detectionCallback,
                               FaceLivenessCallback livenessCallback, QObject *parent)
    : FaceValidation(std::move(sdkConfig), SystemClock::shared(), std::move(detectionCallback),
                     std::move(livenessCallback), parent)
{
}

FaceValidation::FaceValidation(SdkConfigPtr sdkConfig, Clock &clock, FaceDetectionCallback detectionCallback,
                               FaceLivenessCallback livenessCallback, QObject *parent)
    : QObject(parent),
      faceDetectionCallback(std::move(detectionCallback)),
      faceLivenessCallback(std::move(livenessCallback)),
      throttler(clock, 300),
      _sdkConfig(sdkConfig ? std::move(sdkConfig) : std::make_shared<SdkConfig>())
{
    // Registered before the workers start, because queued signals between threads can only carry
    // types the meta-object system knows.
    qRegisterMetaType<IsolateData>();
    qRegisterMetaType<DetectAnswer>();
    qRegisterMetaType<FaceLivenessIsolateData>();
    qRegisterMetaType<LivenessAnswer>();
    // The answer listener: both workers answer on this (the UI) thread.
    connect(&_isolateUtils, &DetectIsolate::answered, this, &FaceValidation::_onDetectAnswer);
    connect(&_faceLivenessIsolate, &FaceLivenessIsolate::answered, this, &FaceValidation::_onLivenessAnswer);
    _isolateUtils.start();
    _faceLivenessIsolate.start();
}

FaceValidation::~FaceValidation()
{
    stop(); // the workers end before the interpreters they use
}

void FaceValidation::stop()
{
    // Set first: it makes both readiness checks false and lets the answer handlers ignore an
    // answer that was already queued.
    _stopped = true;
    throttler.dispose();
    _isolateUtils.stop();
    _faceLivenessIsolate.stop();
}

bool FaceValidation::isReady() const
{
    // isLoaded() also guards runDetect, which calls address() through the detector's interpreter
    // pointer.
    return !_stopped && _isolateUtils.isReady() && _detector.isLoaded();
}

bool FaceValidation::isLivenessReady() const
{
    return !_stopped && _faceLivenessIsolate.isReady() && _faceLiveness.isLoaded();
}

void FaceValidation::changeCamera(const CameraDescription &cameraDescription)
{
    _sdkConfig->cameraDescription = cameraDescription;
}

void FaceValidation::changeHeadTurnCamera(const CameraDescription &cameraDescription)
{
    _sdkConfig->headTurnCamera = cameraDescription;
}

void FaceValidation::runDetect(const CameraImage &frame)
{
    throttler.run([&] {
        if (_isDetecting || !isReady())
            return;
        // Set before the request goes out, so that the answer's handler is what clears it.
        _isDetecting = true;
        // The frame's planes are shared, not copied: the worker only reads them.
        _isolateUtils.send(IsolateData{frame, _detector.interpreter()->address(), *_sdkConfig});
        emit detectionRequestSent();
    });
}

void FaceValidation::_onDetectAnswer(const DetectAnswer &answer)
{
    // An answer queued before stop() can still arrive after it, when no callback should follow.
    if (_stopped)
        return;
    _faceDetectValidation(answer.whole, answer.inWindow, answer.window);
    // While a liveness round is open the snapshot is left alone, so its scores are judged with the
    // faces they were computed for, even if newer detections have been reported meanwhile.
    if (!_isRecog) {
        _forRecogDetections = answer.whole;
        _forRecogFaceInCenterBox = answer.inWindow;
        _forRecogBoxImage = answer.window;
        _isRecog = true;
        // Liveness is scored for exactly one face in the window. Otherwise the round is closed at
        // once with a verdict that needs no scores, and the next detection can open a new one.
        if (answer.inWindow.size() == 1 && isLivenessReady()) {
            _faceLivenessIsolate.send(
                FaceLivenessIsolateData{answer.window, _faceLiveness.interpreter()->address(), answer.inWindow});
            emit livenessRequestSent();
        } else {
            _faceLivenessValidation(std::nullopt);
            _isRecog = false;
        }
    }
    // Cleared last, so a frame handed in from inside one of the callbacks above is still turned
    // away.
    _isDetecting = false;
}

void FaceValidation::_onLivenessAnswer(const LivenessAnswer &answer)
{
    if (_stopped)
        return;
    _faceLivenessValidation(answer.scores);
    _isRecog = false;
}

void FaceValidation::_faceDetectValidation(const Detections &whole, const Detections &inWindow, const RgbaImage &windowImage)
{
    FaceValidationClass outcome;
    bool isValid = false;
    double percent = 0;
    // Faces are counted on the whole picture but looked for in the window: two faces with one in
    // the window give TWO_FACE, one face outside the window gives NO_FACE.
    if (whole.size() >= 2) {
        outcome = FaceValidationClass::TWO_FACE;
    } else if (inWindow.empty()) {
        outcome = FaceValidationClass::NO_FACE;
    } else {
        outcome = FaceValidationClass::VALID;
        isValid = true;
        const std::vector<Landmark> &L = inWindow.front().landmarks;
        // Compares the ear, eye and mouth triangle of the person's right side (4, 0, 3) with that
        // of the left (5, 1, 3). With fewer than six landmarks the percentage stays 0 and the face
        // still counts as valid.
        if (L.size() >= 6) {
            const double a1 = _triangle_area(L[4].x, L[4].y, L[0].x, L[0].y, L[3].x, L[3].y);
            const double a2 = _triangle_area(L[5].x, L[5].y, L[1].x, L[1].y, L[3].x, L[3].y);
            percent = _computePercent(a2, a1);
        }
    }
    if (faceDetectionCallback)
        faceDetectionCallback(inWindow, windowImage, isValid, name(outcome), enMessage(outcome), percent);
}

// Takes the box around the three points and subtracts half of the box spanned by each side. For
// (0,0), (4,2), (2,4) that is 16 − 2 − 4 − 4 = 6.
double FaceValidation::_triangle_area(double x1, double y1, double x2, double y2, double x3, double y3)
{
    const double minX = std::min({x1, x2, x3}), maxX = std::max({x1, x2, x3});
    const double minY = std::min({y1, y2, y3}), maxY = std::max({y1, y2, y3});
    return (maxY - minY) * (maxX - minX) - 0.5 * std::abs((x2 - x3) * (y2 - y3)) - 0.5 * std::abs((x2 - x1) * (y2 - y1))
         - 0.5 * std::abs((x3 - x1) * (y3 - y1));
}

double FaceValidation::_computePercent(double a, double b) const
{
    // The share of b in both areas, centred on one half and scaled so that 0.2 to 0.8 spans −100
    // to 100. Equal areas give 0; a = 1 and b = 3 give a share of 0.75, r ≈ 0.83 and about 83.
    // Shares beyond the span are clamped.
    const double r = (b / (a + b) - 0.5) / 0.3;
    double result;
    if (r > 1)
        result = 100;
    else if (r < -1)
        result = -100;
    else
        result = r * 100; // a not-a-number r stays not a number
    // The sign follows the head-turn camera when one is set, else the current camera. It is
    // flipped for a back camera and on Android, once even when both hold.
    const CameraDescription &signCamera = _sdkConfig->headTurnCamera.value_or(_sdkConfig->cameraDescription);
    if (signCamera.lensDirection == CameraLensDirection::back || SdkPlatformInfo::isAndroid())
        return -result;
    return result;
}

void FaceValidation::_faceLivenessValidation(const std::optional<std::vector<float>> &scores)
{
    // Without usable scores the outcome comes from the face count alone, so a single face whose
    // liveness could not be scored is reported as NO_FACE.
    if (_forRecogFaceInCenterBox.size() != 1 || !scores || scores->empty()) {
        const FaceValidationClass outcome =
            _forRecogDetections.size() >= 2 ? FaceValidationClass::TWO_FACE : FaceValidationClass::NO_FACE;
        if (faceLivenessCallback)
            faceLivenessCallback(false, name(outcome), vnMessage(outcome));
        return;
    }
    FaceValidationClass outcome;
    // The cases follow the order of the model's outputs; an index from 5 on falls to NO_FACE.
    switch (_getMaxIndex(*scores)) {
    case 0: outcome = FaceValidationClass::VALID; break;
    case 1: outcome = FaceValidationClass::HAND; break;
    case 2: outcome = FaceValidationClass::MASK; break;
    case 3: outcome = FaceValidationClass::SUNGLASSES; break;
    case 4: outcome = FaceValidationClass::COVER; break;
    default: outcome = FaceValidationClass::NO_FACE; break;
    }
    const Detection &face = _forRecogFaceInCenterBox.front();
    const double area = face.width * face.height;
    console(QStringLiteral("livess check small face = ") + QString::number(area));
    console(QStringLiteral("liveness smallFaceThreshold = ") + QString::number(currentSmallFaceThreshold));
    // Applied after the scores, so a small face overrides whatever class they gave, VALID
    // included. The area is a product of fractions: a box 0.5 wide and 0.4 high has 0.2. An area
    // equal to the threshold passes.
    if (area < currentSmallFaceThreshold)
        outcome = FaceValidationClass::SMALL_FACE;
    if (faceLivenessCallback)
        faceLivenessCallback(outcome == FaceValidationClass::VALID, name(outcome), vnMessage(outcome));
}

} // namespace ekyc_sdk
