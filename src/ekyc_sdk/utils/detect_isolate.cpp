#include "detect_isolate.h"

#include "ai_service/detector.h"
#include "utils/sdk_console.h"
#include "utils/sdk_platform.h"

namespace ekyc_sdk {

DetectAnswer DetectWorker::serveRequest(const IsolateData &data)
{
    DetectAnswer answer;
    try {
        Detector detector(Interpreter::fromAddress(data.interpreterAddress));
        std::optional<RgbaImage> image = ImageUtils::convertCameraImage(data.cameraImage);
        if (!image)
            throw ImageConversionError("the camera frame's format cannot be converted");
        if (SdkPlatformInfo::isAndroid())
            image = ImageUtils::copyRotate(*image, data.sdkConfig.cameraDescription.sensorOrientation);
        Detections whole = detector.predict(*image).value_or(Detections{});
        RgbaImage window = ImageUtils::cropImage(*image, data.sdkConfig);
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
    connect(this, &DetectIsolate::request, worker, &DetectWorker::serve, Qt::QueuedConnection);
    connect(worker, &DetectWorker::answered, this, &DetectIsolate::answered, Qt::QueuedConnection);
    m_thread.start(worker);
}

void DetectIsolate::stop()
{
    m_thread.stop();
}

void DetectIsolate::send(const IsolateData &data)
{
    emit request(data);
}

} // namespace ekyc_sdk
