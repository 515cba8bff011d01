#pragma once
#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

#include "ai_service/models/detection.h"
#include "image/image_utils.h"

#include "utils/isolate_thread.h"

namespace ekyc_sdk {

// A liveness request: the window picture, the liveness interpreter's handle and the window's
// detections.
struct FaceLivenessIsolateData {
    RgbaImage image;
    std::uint64_t interpreterAddress = 0;
    Detections detections;
};

// A liveness answer: the scores (none without a face, or on failure) and the window picture.
struct LivenessAnswer {
    std::optional<std::vector<float>> scores;
    RgbaImage image;
    QString error;
};

class FaceLivenessWorker : public QObject {
    Q_OBJECT
public:
    static LivenessAnswer serveRequest(const FaceLivenessIsolateData &data);
public slots:
    void serve(const ekyc_sdk::FaceLivenessIsolateData &data);
signals:
    void answered(const ekyc_sdk::LivenessAnswer &answer);
};

// The liveness worker: its thread, and whether it has reported ready ("sendPort").
class FaceLivenessIsolate : public QObject {
    Q_OBJECT
public:
    explicit FaceLivenessIsolate(QObject *parent = nullptr);
    ~FaceLivenessIsolate() override;
    void start();
    void stop();
    bool isReady() const { return m_thread.isReady(); }
    void send(const FaceLivenessIsolateData &data);
signals:
    void request(const ekyc_sdk::FaceLivenessIsolateData &data);
    void answered(const ekyc_sdk::LivenessAnswer &answer);
private:
    IsolateThread m_thread;
};

} // namespace ekyc_sdk

Q_DECLARE_METATYPE(ekyc_sdk::FaceLivenessIsolateData)
Q_DECLARE_METATYPE(ekyc_sdk::LivenessAnswer)
