#include "platform/view_closer.h"

#include "helpers/console.h"

namespace ekyc {

void DesktopViewCloser::hideView()
{
    console(QStringLiteral("Closing the module's view"));
    // Hidden, never destroyed: a later "set_config" can show the module again.
    if (!m_window || !m_window->isVisible()) return;
    m_hidden = true;
    m_window->hide();
}

void DesktopViewCloser::showView()
{
    if (!m_hidden) return;
    m_hidden = false;
    if (m_window) m_window->show();
}

} // namespace ekyc
