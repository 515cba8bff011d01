// The soak: the face-video screen on the simulated camera, recording again and again for
// SOAK_MINUTES (default 10); the process's resident memory, threads and open files are printed at
// the start, each minute and at the end (bench/soak/soak.sh sums them up), and the camera must be
// released each time the screen closes.
#include "demo_host.h"
#include "journey_support.h"
#include "journeys.h"
#include "scripted_customer.h"

#include "context/module_context.h"
#include "navigation/navigator_helper.h"
#include "platform/camera/simulated_camera_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <stdexcept>

namespace {

const QString kInstruction = QStringLiteral("/step_three_liveeness_instruction");

struct Sample {
    qint64 rssKb = 0;
    int threads = 0;
    int openFiles = 0;
};

Sample sampleSelf()
{
    Sample sample;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() < 2) continue;
            if (words[0] == "VmRSS:") sample.rssKb = words[1].toLongLong();
            if (words[0] == "Threads:") sample.threads = words[1].toInt();
        }
    }
    sample.openFiles = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
    return sample;
}

void printSample(const QString &when, const Sample &sample, int recordings)
{
    journeyLine(QStringLiteral("SOAK %1 rss_kb=%2 threads=%3 open_files=%4 recordings=%5")
                    .arg(when).arg(sample.rssKb).arg(sample.threads).arg(sample.openFiles).arg(recordings));
}

int openCameras(JourneyContext &context)
{
    auto *camera = dynamic_cast<ekyc::SimulatedCameraService *>(&context.module.cameraService());
    if (!camera) throw std::runtime_error("the soak needs the simulated camera (settings: camera.simulated)");
    return camera->openControllers();
}

// "Bắt đầu" on the instruction screen; the recording screen opens the front camera.
QCoro::Task<void> openRecording(ScriptedCustomer &customer)
{
    customer.tap(co_await customer.waitForItem(QStringLiteral("startButton")));
    co_await customer.waitForItem(QStringLiteral("livenessScreen"));
    co_await customer.waitForItem(QStringLiteral("cameraPreview"));
}

QCoro::Task<int> soak(JourneyContext context)
{
    SandboxAdmin admin;
    ScriptedCustomer &customer = context.customer;
    bool ok = false;
    const int minutes = qEnvironmentVariableIntValue("SOAK_MINUTES", &ok);
    const qint64 durationMs = qint64(ok && minutes > 0 ? minutes : 10) * 60000;
    co_await resumeAtStepThree(context, admin);
    co_await throughStepThree(customer);
    int recordings = 0, minute = 0, leaks = 0;
    printSample(QStringLiteral("start"), sampleSelf(), recordings);
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < durationMs) {
        co_await openRecording(customer);
        // the face is accepted, the video recorded and uploaded: step 4.1 opens
        co_await customer.waitForItem(QStringLiteral("stepFourPointOneScreen"), 60000);
        ++recordings;
        co_await waitForGone(customer, QStringLiteral("globalLoadingOverlay"), 20000);
        if (openCameras(context) != 0) ++leaks;
        context.module.navigation().goBackTo(kInstruction);
        co_await customer.waitForItem(QStringLiteral("livenessInstructionScreen"));
        co_await settle(customer);
        while (elapsed.elapsed() >= qint64(minute + 1) * 60000 && elapsed.elapsed() < durationMs)
            printSample(QStringLiteral("minute %1").arg(++minute), sampleSelf(), recordings);
    }
    // the close control: the camera is let go as the screen closes
    co_await openRecording(customer);
    expect(openCameras(context) > 0, QStringLiteral("the recording screen holds the camera"));
    customer.tap(co_await customer.waitForItem(QStringLiteral("closeButton")));
    co_await waitForGone(customer, QStringLiteral("livenessScreen"));
    co_await settle(customer);
    expect(openCameras(context) == 0, QStringLiteral("the camera is released when the recording screen closes"));
    expect(leaks == 0, QStringLiteral("the camera was released after each of %1 recordings (%2 not)").arg(recordings).arg(leaks));
    printSample(QStringLiteral("end"), sampleSelf(), recordings);
    journeyLine(QStringLiteral("RESULT %1 face videos recorded and uploaded in %2 s").arg(recordings).arg(elapsed.elapsed() / 1000));
    co_return 0;
}

const JourneyRegistration registered{{QStringLiteral("soak-face-video"), soak}};

} // namespace
