#pragma once
#include <QObject>
#include <QVariant>

namespace ekyc {

// A value that arrives later through a callback, for a coroutine to await: check `done` first,
// then co_await qCoro(pending, &PendingResult::finished).
class PendingResult : public QObject {
    Q_OBJECT
public:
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
