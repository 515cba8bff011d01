#pragma once
#include <QByteArray>
#include <QString>

namespace ekyc {

class ModuleContext;

// The one place where the service clients' replies reach the console. A printed line never
// holds a secret: the values of "jwt" keys are hidden, and so is every occurrence of the current
// session token and of the partner tokens (the module context's), wherever it stands (a "message"
// included).

// Prints prefix + the reply body.
void printReply(ModuleContext &context, const QString &prefix, const QByteArray &body);
// Prints prefix + one text taken from a reply (its decoded "message").
void printReplyText(ModuleContext &context, const QString &prefix, const QString &text);

} // namespace ekyc
