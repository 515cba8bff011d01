#pragma once
#include <string>
#include <vector>

namespace sandbox {

// The operations whose reply code a scenario can force ("codes": {"pidFront": "OCR-02"}).
const std::vector<std::string> &forceableOperations();
bool isPartnerOperation(const std::string &operation);

// The message the service sends with a failing code of an operation: the code's own text when
// the service knows the code, otherwise the operation's general failure text.
std::string failureMessage(const std::string &operation, const std::string &code);
// Whether a code forced on registration or on an OTP confirmation is one of the failing ones
// (the others are outcomes of a successful call, such as LEAD-04).
bool isFailureCode(const std::string &operation, const std::string &code);

} // namespace sandbox
