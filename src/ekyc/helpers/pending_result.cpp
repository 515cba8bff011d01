#include "helpers/pending_result.h"

#include <QPointer>
#include <utility>

namespace ekyc {

void PendingResult::finish(const QVariant &result)
{
    if (done || m_ended) return;
    done = true;
    value = result;
    emit finished();
    if (m_waiter) QMetaObject::invokeMethod(this, &PendingResult::resumeWaiter, Qt::QueuedConnection);
}

void PendingResult::end()
{
    if (m_ended) return;
    m_ended = true;
    resumeWaiter();
}

void PendingResult::resumeWaiter()
{
    if (const auto waiter = std::exchange(m_waiter, nullptr)) waiter.resume();
}

void endPendingResults(QObject &owner)
{
    // an unwinding coroutine may let go of another wait: each is checked before it is ended
    QList<QPointer<PendingResult>> waits;
    for (PendingResult *pending : owner.findChildren<PendingResult *>(Qt::FindDirectChildrenOnly)) waits.append(pending);
    for (const QPointer<PendingResult> &pending : waits)
        if (pending) pending->end();
}

} // namespace ekyc
