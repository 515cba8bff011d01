/*
 * Runs face detection on a worker thread, twice per frame: on the whole picture and on the guide
 * window cut from it. send() emits a signal that is queued to the worker, and the worker's answer
 * is queued back and re-emitted by DetectIsolate. Exceptions become an answer with an error text,
 * so each request served gives one answer.
 */
#include "detect_isolate.h"

#include "utils/sdk_console.h"
#include "utils/sdk_platform.h"

namespace ekyc_sdk {

Detector &DetectWorker::detectorFor(std::uint64_t interpreterAddress)
{
    Interpreter *interpreter = Interpreter::fromAddress(interpreterAddress);
    if (!interpreter) // a Detector without one would read the model file for every frame
        throw InterpreterError("the request carries no detection interpreter");
    // The detector is rebuilt only when the interpreter's address changes.
    if (!m_detector || m_detector->interpreter() != interpreter)
        m_detector = std::make_unique<Detector>(interpreter);
    return *m_detector;
}

DetectAnswer DetectWorker::serveRequest(const IsolateData &data)
{
    DetectAnswer answer;
    try {
        Detector &detector = detectorFor(data.interpreterAddress);
        // Set for each request, because the kept detector may still hold the previous request's
        // choice.
        detector.setProcessing(data.sdkConfig.faceDetectorProcessing);
        // On Android the frame comes as the sensor sees it; it is turned upright while converted.
        const int turn = SdkPlatformInfo::isAndroid() ? data.sdkConfig.cameraDescription.sensorOrientation : 0;
        std::optional<RgbaImage> image = m_frames.convert(data.cameraImage, turn);
        if (!image)
            throw ImageConversionError("the camera frame's format cannot be converted");
        Detections whole = detector.predict(*image).value_or(Detections{});
        // The window is cut from the upright picture, before that picture is moved into the
        // answer.
        RgbaImage window = m_frames.cropWindow(*image, data.sdkConfig);
        Detections inWindow = detector.predict(window).value_or(Detections{});
        answer = {std::move(whole), std::move(*image), std::move(inWindow), std::move(window), {}};
    } catch (const std::exception &error) {
        // One answer per request whatever happens, so the pipeline never stays busy.
        answer = {};
        answer.error = QString::fromUtf8(error.what());
        console(QStringLiteral("Face detection failed: ") + answer.error);
    }
    return answer;
}

void DetectWorker::serve(const IsolateData &data)
{
    emit answered(serveRequest(data));
}

DetectIsolate::DetectIsolate(QObject *parent) : QObject(parent), m_thread(this, QStringLiteral("ekyc face detection"))
{
}

DetectIsolate::~DetectIsolate()
{
    stop();
}

void DetectIsolate::start()
{
    if (m_thread.isRunning())
        return;
    auto *worker = new DetectWorker;
    // Connected before the worker changes threads, so both directions are queued explicitly. Until
    // start() has run, a sent request has no receiver and is lost.
    connect(this, &DetectIsolate::request, worker, &DetectWorker::serve, Qt::QueuedConnection);
    connect(worker, &DetectWorker::answered, this, &DetectIsolate::answered, Qt::QueuedConnection);
    m_thread.start(worker);
}

void DetectIsolate::stop()
{
    // Blocks until the request in service is done; without a worker it does nothing.
    m_thread.stop();
}

void DetectIsolate::send(const IsolateData &data)
{
    emit request(data);
}

} // namespace ekyc_sdk
