#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/host_channels.h"
#include "helpers/wait_for.h"

namespace ekyc::test {

// What the host receives on its channels during a test, and how it answers "close".
struct HostRecorder {
    struct Call { QString channel, method; QVariant argument; };
    QList<Call> calls;
    QVariant closeAnswer = QStringLiteral("true");
    bool failClose = false;

    HostRecorder();
    ~HostRecorder();
    // The events sent, as "NAME {json}" lines, in order.
    QStringList events() const;
};

// Runs the event loop until an operation of a state holder has ended (rethrowing its error).
inline void finish(QCoro::Task<void> task)
{
    auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    ekyc::waitFor(wrapped(std::move(task)));
}

// A fresh module state for one test: new state holders in their order, no token, no host
// configuration, no toast showing.
void resetModuleState();

} // namespace ekyc::test
