/*
 * Builds a module context around test doubles that the context owns while the test keeps
 * references to them. Construction creates the doubles, hands them over through the options, then
 * installs the features.
 */
#include "test_context.h"

#include "app/ekyc_module.h"
#include "context/feature.h"
#include "platform/camera_service.h"

namespace ekyc::test {
namespace {

std::unique_ptr<RecordingNavigator> navigatorOf(TestContext::Setup &setup)
{
    return setup.navigator ? std::move(setup.navigator) : std::make_unique<RecordingNavigator>();
}

} // namespace

TestContext::TestContext() : TestContext(Setup{}) {}

// Passing std::move(setup) only binds a reference, so navigatorOf can still take the navigator out
// of setup, whichever argument is evaluated first.
TestContext::TestContext(Setup setup)
    : TestContext(std::move(setup), navigatorOf(setup), std::make_unique<ManualClock>(),
                  std::make_unique<RecordingViewCloser>(), std::make_unique<RecordingUrlOpener>())
{
}

// The references bind before the pointers move into the options; moving a unique_ptr leaves its
// object in place.
TestContext::TestContext(Setup &&setup, std::unique_ptr<RecordingNavigator> recordingNavigator,
                         std::unique_ptr<ManualClock> manualClock, std::unique_ptr<RecordingViewCloser> closer,
                         std::unique_ptr<RecordingUrlOpener> opener)
    : navigator(*recordingNavigator), clock(*manualClock), viewCloser(*closer), urlOpener(*opener)
{
    ModuleContext::Options options;
    options.settingsFiles = setup.settingsFiles;
    options.platform = setup.platform;
    options.clock = std::move(manualClock);
    if (setup.cameraService) options.cameraService = setup.cameraService;
    else if (!setup.cameraFromSettings) options.cameraService = std::make_shared<NoCameraService>();
    options.viewCloser = std::move(closer);
    options.urlOpener = std::move(opener);
    options.navigator = std::move(recordingNavigator);
    m_context = std::make_unique<ModuleContext>(std::move(options));
    // Watching starts before installation, so a change made while features install would already
    // record its history.
    navigator.watch(m_context->navigation());
    installFeatures(*m_context, moduleFeatures());
}

TestContext::~TestContext() = default;

} // namespace ekyc::test
