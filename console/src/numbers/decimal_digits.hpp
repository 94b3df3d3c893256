#pragma once
// The seven-digit decimal form of a binary value, rounded half up from the
// exact value.
#include <cstdint>

namespace console {

struct SevenDigits {
  std::uint32_t digits;  // d1...d7 as a whole number, 1000000 to 9999999
  int exponent;          // E: the value is 0.d1...d7 x 10^E
};

// significand * 2^exponent rounded to 7 significant digits, a half going
// up. Needs 0 < significand < 2^24 and a value below 2^128.
SevenDigits sevenDigits(std::uint32_t significand, int exponent);

}  // namespace console
