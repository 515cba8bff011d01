#pragma once
#include <QObject>
#include <QVariant>

namespace ekyc {

// A value that arrives later through a callback, for a coroutine to await: check `done` first,
// then co_await qCoro(pending, &PendingResult::finished).
//
// Give it a parent that belongs to the module (its context's services): the wait resumes through
// a queued call tied to this object, so when the module goes, its pending waits go with it and no
// operation of a module that is gone resumes.
class PendingResult : public QObject {
    Q_OBJECT
public:
    explicit PendingResult(QObject *owner) : QObject(owner) {}
    bool done = false;
    QVariant value;
    void finish(const QVariant &result)
    {
        if (done) return;
        done = true;
        value = result;
        emit finished();
    }
signals:
    void finished();
};

} // namespace ekyc
