/*
 * Turns a decimal digit string times 10^scale into the nearest double. The digits become an exact
 * whole number, and the power of ten goes into the numerator or the divisor. One exact division,
 * scaled to 54 or 55 bits, is then rounded to 53 bits with ties to even.
 */
#include "numbers/nearest_double.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "numbers/big_unsigned.hpp"

namespace console {
namespace {

constexpr int kSignificandBits = 53;
constexpr int kQuotientBits = kSignificandBits + 2;
constexpr int kChunkDigits = 9;

BigUnsigned wholeNumberOf(std::string_view digits) {
  BigUnsigned value;
  std::size_t at = 0;
  while (at < digits.size()) {
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    // Nine digits fit in one limb (10^9 < 2^32), and a short last chunk scales by ten per digit.
    // So "1234567890" gives 123456789, then value * 10 + 0.
    for (int i = 0; i < kChunkDigits && at < digits.size(); ++i, ++at) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[at] - '0');
      scale *= 10;
    }
    value.multiplyAdd(scale, chunk);
  }
  return value;
}

// numerator / divisor rounded to 53 bits, ties to even: the quotient is
// scaled by 2^k into [2^53, 2^55), the bits below the 53 kept decide.
double nearestQuotient(BigUnsigned numerator, BigUnsigned divisor) {
  // For bit lengths n and d the quotient lies in [2^(n-d-1), 2^(n-d+1)), so k = 54 - (n - d)
  // brings it into [2^53, 2^55).
  int k = kQuotientBits - 1 - (numerator.bitLength() - divisor.bitLength());
  if (k >= 0) {
    numerator <<= k;
  } else {
    divisor <<= -k;
  }
  std::uint64_t quotient = numerator.divideSmallQuotient(divisor, kQuotientBits);
  bool inexact = !numerator.isZero();
  int dropped = std::bit_width(quotient) - kSignificandBits;  // 1 or 2
  std::uint64_t rest = quotient & ((std::uint64_t{1} << dropped) - 1);
  std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  quotient >>= dropped;
  // A non-zero remainder means the value is above the half, so only an exact division lets a tie
  // go to even.
  if (rest > half || (rest == half && (inexact || (quotient & 1) != 0))) ++quotient;
  return std::ldexp(static_cast<double>(quotient), dropped - k);
}

}  // namespace

double nearestDouble(std::string_view digits, long long scale) {
  BigUnsigned numerator = wholeNumberOf(digits);
  BigUnsigned divisor(1);
  if (scale >= 0) {
    numerator.multiplyByPowerOfTen(static_cast<int>(scale));
  } else {
    divisor.multiplyByPowerOfTen(static_cast<int>(-scale));
  }
  return nearestQuotient(numerator, divisor);
}

}  // namespace console
