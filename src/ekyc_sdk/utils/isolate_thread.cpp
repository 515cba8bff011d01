/*
 * Owns a worker object and the thread whose event loop delivers its calls; a non-null m_worker
 * means running.
 */
#include "isolate_thread.h"

namespace ekyc_sdk {

IsolateThread::IsolateThread(QObject *owner, const QString &name) : m_owner(owner)
{
    m_thread.setObjectName(name);
}

bool IsolateThread::start(QObject *worker)
{
    // Ownership passes even on refusal, so the surplus worker is deleted here.
    if (m_worker) {
        delete worker;
        return false;
    }
    m_worker = worker;
    m_worker->moveToThread(&m_thread);
    // emitted on the new thread; the owner learns of it on its own thread
    QObject::connect(&m_thread, &QThread::started, m_owner, [this] { m_ready = m_worker != nullptr; },
                     Qt::QueuedConnection);
    m_thread.start();
    return true;
}

void IsolateThread::stop()
{
    if (!m_worker)
        return;
    m_ready = false;
    QObject::disconnect(m_worker, nullptr, m_owner, nullptr);
    // A started notice that is already queued finds m_worker null and leaves m_ready false.
    QObject::disconnect(&m_thread, &QThread::started, m_owner, nullptr);
    m_thread.quit();
    m_thread.wait();
    // Deleted only after wait(), when no code of the worker can still be running.
    delete m_worker;
    m_worker = nullptr;
}

} // namespace ekyc_sdk
