// When a module ends, what it was waiting for ends with it: its coroutines waiting for a reply, a
// dialog or the host unwind at once and free their frames, and an answer, a reply or a time-out
// that comes afterwards resumes no operation of the module that is gone.
#include <QtTest>

#include "flow_test_support.h"
#include "helpers/app_data.h"
#include "platform/host_channels.h"
#include "step_four/ekyc_step_four_notifier.h"
#include "step_three/ekyc_step_three_notifier.h"

using namespace ekyc;
using namespace ekyc::test;

namespace {

QCoro::Task<void> askThenMark(NavigatorHelper &navigation, bool *resumed)
{
    const QStringList paragraphs = {"Một đoạn."}, buttons = {"Đồng ý"};
    co_await navigation.showAlert("Thông báo", paragraphs, buttons);
    *resumed = true;
}

// An operation that returns a value, as one whose end can be seen (the wrapper resumes only when it does).
template <typename T> QCoro::Task<void> markWhenDone(QCoro::Task<T> task, bool *resumed)
{
    co_await std::move(task);
    *resumed = true;
}

constexpr int heldMs = 600000;   // the service holds its replies until the test lets them go

} // namespace

class TestModuleEnd : public FlowTest {
    Q_OBJECT

    // A module signed in as a customer past step three, its settings pointing at the sandbox.
    void newSignedInModule(Platform platform = Platform::android)
    {
        module.reset();
        TestContext::Setup setup = TestContext::Setup::on(platform);
        setup.settingsFiles << sandbox->settingsPath();
        module = std::make_unique<TestContext>(std::move(setup));
        const QJsonObject session = sandbox->session("0912345678", "001090012345", "3-3");
        context().session().setValue(session.value("token").toString());
    }

private slots:
    void initTestCase() { QVERIFY(startSandbox()); }
    void init() { sandbox->reset(); }
    void cleanup() { module.reset(); }
    void cleanupTestCase() { sandbox.reset(); }

    void aDialogAnsweredAsTheModuleEndsResumesNothing()
    {
        newSignedInModule();
        bool resumed = false;
        auto asking = askThenMark(module->navigation(), &resumed);
        module->navigator.pop(0);   // the answer, whose resumption is still to come
        module.reset();
        QVERIFY(asking.isReady());   // its frame has unwound
        QTest::qWait(50);
        QVERIFY(!resumed);
    }

    void aHostAnswerAfterTheModuleEndedResumesNothing()
    {
        newSignedInModule(Platform::iOS);   // the back action waits for the host's "close" answer
        std::shared_ptr<HostCall> pending;
        context().channels().setHostHandler([&pending](std::shared_ptr<HostCall> call) { pending = call; });
        auto leaving = module->holder<EKycStepOneNotifier>().backAction();
        QVERIFY(pending);
        module.reset();
        QVERIFY(leaving.isReady());
        pending->reply(QStringLiteral("true"));   // the host answers late
        QTest::qWait(50);                          // nothing of the old module may run now
        QVERIFY(pending->isAnswered());
    }

    // Requests of several screens in flight (step 4.1's catalogue, step two's number, step three's
    // picture) and a dialog waiting for its answer when the module ends: every operation unwinds
    // at once, and the replies the service sends afterwards, or their deadlines, resume none.
    void endingWithRequestsOfSeveralScreensInFlight_data()
    {
        QTest::addColumn<QJsonObject>("hold");
        QTest::newRow("before the replies begin") << QJsonObject{{"delayMs", heldMs}};
        QTest::newRow("inside the reply bodies") << QJsonObject{{"bodyDelayMs", heldMs}};
    }
    void endingWithRequestsOfSeveralScreensInFlight()
    {
        QFETCH(QJsonObject, hold);
        // the lead comes at once, so that step 4.1 goes on to its catalogue; every other reply is held
        sandbox->addFault({{"path", "user-api/lead-auth/private/api/get-lead"}, {"times", -1}});
        hold.insert("times", -1);
        sandbox->addFault(hold);
        newSignedInModule();

        bool resumed[4] = {false, false, false, false};
        QImage picture(64, 40, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        std::vector<QCoro::Task<void>> running;
        running.push_back(markWhenDone(module->holder<EKycStepFourNotifier>().loadLeadInfo41(), &resumed[0]));
        running.push_back(markWhenDone(stepTwo().uselectedSpecialAccount(), &resumed[1]));
        running.push_back(markWhenDone(
            module->holder<EKycStepThreeNotifier>().uploadImageFront(nullptr, picture, [] {}), &resumed[2]));
        running.push_back(askThenMark(navigation(), &resumed[3]));
        QTRY_VERIFY_WITH_TIMEOUT(!sandbox->requestsTo("find-all").isEmpty() && !sandbox->requestsTo("special-account").isEmpty()
                                     && !sandbox->requestsTo("pid/front").isEmpty(),
                                 20000);
        const qsizetype sent = sandbox->requests().size();

        module.reset();
        for (const auto &task : running) QVERIFY(task.isReady());   // every frame has unwound, none is left waiting
        sandbox->clearFaults();   // the held replies go now, to connections the module has dropped
        QTest::qWait(500);
        const char *operations[] = {"step 4.1's load", "step two's decline", "step three's upload", "the dialog"};
        for (int i = 0; i < 4; ++i) QVERIFY2(!resumed[i], operations[i]);
        QCOMPARE(sandbox->requests().size(), sent);   // nothing of the ended module asked on
    }
};

QTEST_MAIN(TestModuleEnd)
#include "test_module_end.moc"
