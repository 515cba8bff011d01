#pragma once
#include <QString>
#include <QUrl>

namespace ekyc {

class ModuleContext;

// Opens a web address outside the module with the platform's handler; when the platform cannot
// open it, the plain toast `failureText` instead. Whether it was opened.
bool openOutside(ModuleContext &context, const QUrl &address, const QString &failureText);

} // namespace ekyc
