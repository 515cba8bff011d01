#pragma once
#include <QByteArray>
#include <QString>

namespace ekyc {

class ModuleContext;

// The one place where the bodies the service clients send and receive reach the console. The
// console is read by whoever holds the device's logs, so a printed line never holds a secret or
// the customer's personal data (docs/console.md):
// - a JSON body shows its shape (keys, nesting) with the values of the keys that say how the call
//   went ("status", "code", "message", ...) and every true/false/null; any other value shows as
//   "<hidden>" (names, ID numbers, phone numbers, addresses, tokens, OTPs, account numbers);
// - a body that is not JSON, or nested too deeply to be read safely, shows only its size;
// - the current session token and the partner tokens, and every text hidden elsewhere in the body
//   (the phone number an OTP went to, say), are hidden wherever they still stand (a "message"
//   included).

// Prints prefix + the body as above.
void printReply(ModuleContext &context, const QString &prefix, const QByteArray &body);
// Prints prefix + one text taken from the reply `body` (its decoded "message"), as above.
void printReplyText(ModuleContext &context, const QString &prefix, const QString &text, const QByteArray &body);

} // namespace ekyc
