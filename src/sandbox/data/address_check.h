#pragma once
#include "data/catalogue.h"

namespace sandbox {

// What is wrong with the addresses of a step 4.1 submission, or "" when each names a ward of a
// district of a province of the catalogue, by code. The current address may be left empty when
// the permanent one is also the current one.
std::string addressProblem(const ojson &stepFourOne, const std::vector<Province> &catalogue);

} // namespace sandbox
