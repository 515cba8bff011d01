#include "face_liveness_isolate.h"

#include "ai_service/face_liveness.h"
#include "utils/sdk_console.h"

namespace ekyc_sdk {

LivenessAnswer FaceLivenessWorker::serveRequest(const FaceLivenessIsolateData &data)
{
    LivenessAnswer answer;
    answer.image = data.image;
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

void FaceLivenessWorker::reportReady()
{
    emit ready();
}

FaceLivenessIsolate::FaceLivenessIsolate(QObject *parent) : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("ekyc face liveness"));
}

FaceLivenessIsolate::~FaceLivenessIsolate()
{
    stop();
}

void FaceLivenessIsolate::start()
{
    if (m_worker)
        return;
    m_worker = new FaceLivenessWorker;
    m_worker->moveToThread(&m_thread);
    connect(this, &FaceLivenessIsolate::request, m_worker, &FaceLivenessWorker::serve, Qt::QueuedConnection);
    connect(m_worker, &FaceLivenessWorker::answered, this, &FaceLivenessIsolate::answered, Qt::QueuedConnection);
    connect(m_worker, &FaceLivenessWorker::ready, this, [this] { m_ready = true; }, Qt::QueuedConnection);
    connect(&m_thread, &QThread::started, m_worker, &FaceLivenessWorker::reportReady);
    m_thread.start();
}

void FaceLivenessIsolate::stop()
{
    if (!m_worker)
        return;
    m_ready = false;
    disconnect(m_worker, nullptr, this, nullptr);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
    m_worker = nullptr;
}

void FaceLivenessIsolate::send(const FaceLivenessIsolateData &data)
{
    emit request(data);
}

} // namespace ekyc_sdk
