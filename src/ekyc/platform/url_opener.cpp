/*
 * Lets through valid http and https addresses that name a host; open does not repeat that check,
 * so canOpen comes first.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>

namespace ekyc {

bool DesktopUrlOpener::canOpen(const QUrl &url) const
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool DesktopUrlOpener::open(const QUrl &url) { return QDesktopServices::openUrl(url); }

} // namespace ekyc
