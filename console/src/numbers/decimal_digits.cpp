#include "numbers/decimal_digits.hpp"

#include <bit>
#include <cmath>

#include "numbers/big_unsigned.hpp"

namespace console {
namespace {

constexpr std::uint64_t kTenMillion = 10'000'000;
// The seven digits, or eight when the decimal exponent guessed is one short.
constexpr int kQuotientBits = 27;  // 10^8 < 2^27

// m * 2^e * 10^s, rounded half up to a whole number (the result is small):
// with the value N / D exact, floor((2N + D) / 2D).
std::uint64_t scaledHalfUp(std::uint32_t m, int e, int s) {
  BigUnsigned numerator(m);
  BigUnsigned divisor(1);
  if (s >= 0) {
    numerator.multiplyByPowerOfFive(s);
  } else {
    divisor.multiplyByPowerOfFive(-s);
  }
  int shift = e + s;  // the value is m * 5^s * 2^shift
  if (shift >= 0) {
    numerator <<= shift + 1;
  } else {
    numerator <<= 1;
    divisor <<= -shift;
  }
  numerator += divisor;
  divisor <<= 1;
  return numerator.divideSmallQuotient(divisor, kQuotientBits);
}

}  // namespace

SevenDigits sevenDigits(std::uint32_t significand, int exponent) {
  // The value lies in [2^(top), 2^(top+1)); floor(top * log10 2) + 1 is its
  // decimal exponent or one less, never more.
  int top = exponent + std::bit_width(significand) - 1;
  int decimalExponent = static_cast<int>(std::floor(top * 0.30102999566398120)) + 1;
  std::uint64_t digits = scaledHalfUp(significand, exponent, 7 - decimalExponent);
  if (digits > kTenMillion) {
    ++decimalExponent;
    digits = scaledHalfUp(significand, exponent, 7 - decimalExponent);
  }
  if (digits == kTenMillion) {  // a carry over all seven digits
    digits = kTenMillion / 10;
    ++decimalExponent;
  }
  return {static_cast<std::uint32_t>(digits), decimalExponent};
}

}  // namespace console
