#pragma once
// The number a computation reads from a field text.
#include <string_view>

#include "console/single.hpp"

namespace finance {

// The field text read at double precision and rounded once to a Single; a
// percentage field is scaled by the Single nearest 0.01 before that rounding.
console::Single fieldValue(std::string_view text, bool percent);

}  // namespace finance
