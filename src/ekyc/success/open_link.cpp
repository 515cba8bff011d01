/*
 * Asks canOpen() first and calls open() after a yes; a no from either shows the toast and returns
 * false.
 */
#include "success/open_link.h"

#include "context/module_context.h"
#include "helpers/toast_helper.h"
#include "platform/url_opener.h"

namespace ekyc {

bool openOutside(ModuleContext &context, const QUrl &address, const QString &failureText)
{
    UrlOpener &opener = context.urlOpener();
    if (opener.canOpen(address) && opener.open(address)) return true;
    context.toasts().show(failureText);
    return false;
}

} // namespace ekyc
