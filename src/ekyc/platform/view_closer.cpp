#include "platform/view_closer.h"

#include "helpers/console.h"

#include <QGuiApplication>
#include <QWindow>

namespace ekyc {

void DesktopViewCloser::closeView()
{
    console(QStringLiteral("Closing the module's view"));
    // Hidden, never destroyed: a later "set_config" can show the module again.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible()) {
            m_hidden.append(window);
            window->hide();
        }
}

void DesktopViewCloser::reopenView()
{
    for (const QPointer<QWindow> &window : std::as_const(m_hidden))
        if (window) window->show();
    m_hidden.clear();
}

} // namespace ekyc
