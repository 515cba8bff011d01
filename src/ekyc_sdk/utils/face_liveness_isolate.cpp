/*
 * Scores the window picture for liveness on a worker thread. Requests and answers cross between
 * threads as queued signals, as long as start() has connected a worker. The answer carries the
 * picture back in each case: with scores, without a face, or with an error text.
 */
#include "face_liveness_isolate.h"

#include "ai_service/face_liveness.h"
#include "utils/sdk_console.h"

namespace ekyc_sdk {

LivenessAnswer FaceLivenessWorker::serveRequest(const FaceLivenessIsolateData &data)
{
    LivenessAnswer answer;
    answer.image = data.image;
    // No face is not an error: scores and error both stay empty.
    if (data.detections.empty())
        return answer;
    try {
        // One detection in practice; the scores are for the whole window picture.
        for (std::size_t i = 0; i < data.detections.size(); ++i) {
            FaceLiveness faceLiveness(Interpreter::fromAddress(data.interpreterAddress));
            answer.scores = faceLiveness.predict(data.image);
            break;
        }
    } catch (const std::exception &error) {
        // A failed answer carries no scores, only the picture and the error.
        answer.scores.reset();
        answer.error = QString::fromUtf8(error.what());
        console(QStringLiteral("Face liveness failed: ") + answer.error);
    }
    return answer;
}

void FaceLivenessWorker::serve(const FaceLivenessIsolateData &data)
{
    emit answered(serveRequest(data));
}

FaceLivenessIsolate::FaceLivenessIsolate(QObject *parent) : QObject(parent), m_thread(this, QStringLiteral("ekyc face liveness"))
{
}

FaceLivenessIsolate::~FaceLivenessIsolate()
{
    stop();
}

void FaceLivenessIsolate::start()
{
    if (m_thread.isRunning())
        return;
    auto *worker = new FaceLivenessWorker;
    // Queued, so serve() runs in the worker's event loop and send() returns at once.
    connect(this, &FaceLivenessIsolate::request, worker, &FaceLivenessWorker::serve, Qt::QueuedConnection);
    connect(worker, &FaceLivenessWorker::answered, this, &FaceLivenessIsolate::answered, Qt::QueuedConnection);
    m_thread.start(worker);
}

void FaceLivenessIsolate::stop()
{
    m_thread.stop();
}

void FaceLivenessIsolate::send(const FaceLivenessIsolateData &data)
{
    emit request(data);
}

} // namespace ekyc_sdk
