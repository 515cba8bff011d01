// When a module ends, what it was waiting for ends with it: an answered dialog or a host that
// answers a call afterwards resumes no operation of the module that is gone.
#include <QtTest>

#include "platform/host_channels.h"
#include "step_one/ekyc_step_one_notifier.h"
#include "test_context.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

QCoro::Task<void> askThenMark(NavigatorHelper &navigation, bool *resumed)
{
    const QStringList paragraphs = {"Một đoạn."}, buttons = {"Đồng ý"};
    co_await navigation.showAlert("Thông báo", paragraphs, buttons);
    *resumed = true;
}

} // namespace

class TestModuleEnd : public QObject {
    Q_OBJECT
private slots:
    void aDialogAnsweredAsTheModuleEndsResumesNothing()
    {
        bool resumed = false;
        auto module = std::make_unique<TestContext>();
        auto asking = askThenMark(module->navigation(), &resumed);
        module->navigator.pop(0);   // the answer, whose resumption is still to come
        module.reset();
        QTest::qWait(50);
        QVERIFY(!resumed);
    }

    void aHostAnswerAfterTheModuleEndedResumesNothing()
    {
        TestContext::Setup setup;
        setup.platform = Platform::iOS;   // the back action waits for the host's "close" answer
        auto module = std::make_unique<TestContext>(std::move(setup));
        std::shared_ptr<HostCall> pending;
        module->context().channels().setHostHandler([&pending](std::shared_ptr<HostCall> call) { pending = call; });
        auto leaving = module->holder<EKycStepOneNotifier>().backAction();
        QVERIFY(pending);
        module.reset();
        pending->reply(QStringLiteral("true"));   // the host answers late
        QTest::qWait(50);                          // nothing of the old module may run now
        QVERIFY(pending->isAnswered());
    }
};

QTEST_MAIN(TestModuleEnd)
#include "test_module_end.moc"
