#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "ekyc_otp/ekyc_otp_notifier.h"
#include "helpers/wait_for.h"
#include "platform/host_channels.h"
#include "sandbox_fixture.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "step_two/ekyc_step_two_notifier.h"
#include "test_context.h"

namespace ekyc::test {

// What the host receives on its channels during a test, and how it answers "close".
struct HostRecorder {
    struct Call { QString channel, method; QVariant argument; };
    QList<Call> calls;
    QVariant closeAnswer = QStringLiteral("true");
    bool failClose = false;

    explicit HostRecorder(HostChannels &channels);
    ~HostRecorder();
    // The events sent, as "NAME {json}" lines, in order.
    QStringList events() const;

private:
    HostChannels &m_channels;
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

// While it lives, the service's address in every environment of the context's settings is one
// where nothing listens, so every call fails with a refused connection.
class UnreachableService {
public:
    explicit UnreachableService(ModuleContext &context);
    ~UnreachableService();
    UnreachableService(const UnreachableService &) = delete;
    UnreachableService &operator=(const UnreachableService &) = delete;
private:
    ModuleContext &m_context;
    QString m_restore;   // a settings file putting the addresses back
};

// A failure for one test: the fault on the sandbox, or for an empty fault a service that cannot be
// reached while this lives.
class InjectedFailure {
public:
    InjectedFailure(SandboxFixture &sandbox, ModuleContext &context, const QJsonObject &fault);
private:
    std::optional<UnreachableService> m_unreachable;
};

// The toast texts on the navigator, oldest first.
QStringList toastMessages(const Navigator &navigator);

// A test of the onboarding flow: a fresh module context for each test (new state holders, no
// token, no host configuration, no toast showing), pointed at the program's sandbox when it
// started one.
class FlowTest : public QObject {
protected:
    std::unique_ptr<SandboxFixture> sandbox;
    std::unique_ptr<TestContext> module;
    QStringList extraSettings;   // laid over the sandbox's settings
    bool cameraFromSettings = false;   // the settings' camera (a simulated scene) instead of none
    QTemporaryDir settingsFolder;      // settings files the test writes

    bool startSandbox();
    // Lays short network deadlines over the settings of the modules made from now on, so that a
    // reply that never begins or a body that stops coming is a time-out within a test.
    bool shortenDeadlines(int exchangeMs, int uploadBodyMs);
    // A fresh module for the next test, on a navigator of the test's choice when it gives one.
    void newModule(std::unique_ptr<RecordingNavigator> navigator = {});
    ModuleContext &context() { return module->context(); }
    NavigatorHelper &navigation() { return module->navigation(); }
    EKycStepOneNotifier &stepOne() { return module->holder<EKycStepOneNotifier>(); }
    EKycOTPNotifier &otp() { return module->holder<EKycOTPNotifier>(); }
    EKycStepTwoNotifier &stepTwo() { return module->holder<EKycStepTwoNotifier>(); }
};

} // namespace ekyc::test
