#pragma once
#include <QObject>
#include <cstdint>
#include <memory>

#include "ai_service/detector.h"
#include "ai_service/models/detection.h"
#include "image/camera_image.h"
#include "image/frame_converter.h"
#include "image/image_utils.h"
#include "utils/isolate_thread.h"
#include "utils/sdk_config.h"

namespace ekyc_sdk {

// A detection request: a copy of the frame and of the configuration, and the handle of the
// detection interpreter (the answer goes back over the isolate's queued signal).
struct IsolateData {
    CameraImage cameraImage;
    std::uint64_t interpreterAddress = 0;
    SdkConfig sdkConfig;
};

// A detection answer: whole-frame detections and picture, window detections and picture.
// error is set when the request failed; the lists are then empty.
struct DetectAnswer {
    Detections whole;
    RgbaImage image;
    Detections inWindow;
    RgbaImage window;
    QString error;
};

// Serves detection requests one at a time on the worker thread. Keeps its detector and its
// picture buffers from one request to the next, so a steady stream of frames allocates nothing
// large (the pictures in an answer are shared with it, not copied).
class DetectWorker : public QObject {
    Q_OBJECT
public:
    DetectAnswer serveRequest(const IsolateData &data); // the worker's whole job, one thread at a time
public slots:
    void serve(const ekyc_sdk::IsolateData &data);
signals:
    void answered(const ekyc_sdk::DetectAnswer &answer);
private:
    Detector &detectorFor(std::uint64_t interpreterAddress);
    std::unique_ptr<Detector> m_detector;
    FrameConverter m_frames;
};

// The detection worker: its thread, and whether it has reported ready ("sendPort").
class DetectIsolate : public QObject {
    Q_OBJECT
public:
    explicit DetectIsolate(QObject *parent = nullptr);
    ~DetectIsolate() override;
    void start();
    void stop(); // ends the thread after the request it is serving; later answers never come
    bool isReady() const { return m_thread.isReady(); }
    void send(const IsolateData &data);
signals:
    void request(const ekyc_sdk::IsolateData &data);
    void answered(const ekyc_sdk::DetectAnswer &answer);
private:
    IsolateThread m_thread;
};

} // namespace ekyc_sdk

Q_DECLARE_METATYPE(ekyc_sdk::IsolateData)
Q_DECLARE_METATYPE(ekyc_sdk::DetectAnswer)
