#pragma once
#include <QObject>
#include <QThread>

namespace ekyc_sdk {

// The thread a background worker serves its requests on. The worker reports ready ("sendPort")
// through the owner's event loop once the thread runs; stop() ends the thread after the request
// in service, and answers after that never arrive.
class IsolateThread {
public:
    IsolateThread(QObject *owner, const QString &name);
    ~IsolateThread() { stop(); }

    // Takes the worker (owned from now on) onto the thread and starts it. False when running.
    bool start(QObject *worker);
    void stop();
    bool isReady() const { return m_ready; }
    bool isRunning() const { return m_worker != nullptr; }

private:
    QObject *m_owner;
    QThread m_thread;
    QObject *m_worker = nullptr;
    bool m_ready = false;
};

} // namespace ekyc_sdk
