#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "host_channels.h"
#include "navigator.h"
#include "sandbox_fixture.h"
#include "wait_for.h"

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

// While it lives, the service's address in every environment is one where nothing listens, so
// every call fails with a refused connection.
class UnreachableService {
public:
    UnreachableService();
    ~UnreachableService();
    UnreachableService(const UnreachableService &) = delete;
    UnreachableService &operator=(const UnreachableService &) = delete;
private:
    QString m_restore;   // a settings file putting the addresses back
};

// A failure for one test: the fault on the sandbox, or for an empty fault a service that cannot be
// reached while this lives.
class InjectedFailure {
public:
    InjectedFailure(SandboxFixture &sandbox, const QJsonObject &fault);
private:
    std::optional<UnreachableService> m_unreachable;
};

// The toast texts on the navigator, oldest first.
QStringList toastMessages(const Navigator &navigator);

// A fresh module state for one test: new state holders in their order, no token, no host
// configuration, no toast showing.
void resetModuleState();

} // namespace ekyc::test
