#pragma once
#include <QStringList>
#include <memory>

#include "context/module_context.h"
#include "context/state_container.h"
#include "helpers/clock.h"
#include "navigation/navigator_helper.h"
#include "platform/url_opener.h"
#include "platform/view_closer.h"
#include "recording_navigator.h"

namespace ekyc::test {

// A fresh module context for one test, with the module's features installed (routes and state
// holders, as the module does at start) and every platform service one the test controls: a
// recording navigator (first page "/"), a manual clock, a recording view closer and URL opener,
// no camera unless given one, Android unless told otherwise.
class TestContext {
public:
    struct Setup {
        QStringList settingsFiles;
        Platform platform = Platform::android;
        std::shared_ptr<CameraService> cameraService;
        // Without a camera service: the one the settings choose (a simulated scene, on this
        // context's clock and platform) instead of none.
        bool cameraFromSettings = false;
        std::unique_ptr<RecordingNavigator> navigator;   // a plain RecordingNavigator when none
    };
    TestContext();
    explicit TestContext(Setup setup);
    ~TestContext();

    ModuleContext &context() { return *m_context; }
    ModuleContext *operator->() { return m_context.get(); }
    template <class T> T &holder() { return m_context->holders().get<T>(); }
    NavigatorHelper &navigation() { return m_context->navigation(); }
    const QStringList &routingHistory() { return m_context->navigation().routingHistory(); }

    RecordingNavigator &navigator;
    ManualClock &clock;
    RecordingViewCloser &viewCloser;
    RecordingUrlOpener &urlOpener;

private:
    TestContext(Setup &&setup, std::unique_ptr<RecordingNavigator> navigator, std::unique_ptr<ManualClock> clock,
                std::unique_ptr<RecordingViewCloser> viewCloser, std::unique_ptr<RecordingUrlOpener> urlOpener);
    std::unique_ptr<ModuleContext> m_context;
};

} // namespace ekyc::test
