/*
 * Runs the web engine's process-wide preparation at most once.
 */
#include "app/web_view_setup.h"

#include <QCoreApplication>
#include <QtWebView>
#include <unistd.h>

namespace ekyc {

void prepareWebView()
{
    static bool prepared = false;   // the host may have called it already
    if (prepared) return;
    prepared = true;
    // Must come before initialize; a value already set, even an empty one, is kept.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebView::initialize();
}

} // namespace ekyc
