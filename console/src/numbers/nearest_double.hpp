#pragma once
// The double nearest a decimal number, ties to even, computed exactly.
#include <string_view>

namespace console {

// digits x 10^scale for a non-empty string of decimal digits not starting
// with 0, within the sizes BigUnsigned::kBits is made for: at most 801
// digits and a value between 10^-52 and 10^41.
double nearestDouble(std::string_view digits, long long scale);

}  // namespace console
