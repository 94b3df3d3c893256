/*
 * Raises a Single to a Single power, rounding every intermediate product to a Single. power splits
 * y into a whole part and a fraction. The fraction goes through exponential and naturalLog, and
 * the whole part through repeated squaring; the two results are then multiplied or divided. An
 * exponent of magnitude 65536 or more goes wholly through the logarithm in largePower.
 * percentReading scales a double by the Single nearest 0.01.
 */
#include <cmath>
#include <cstdint>

#include "console/failure.hpp"
#include "console/single_math.hpp"

namespace console {
namespace {

// From this magnitude on, y is not split, and no squaring loop runs.
constexpr double kLargePower = 65536.0;
constexpr double kWholeLimit = 0x1p24;
// The Single nearest 0.01, exactly.
constexpr double kHundredth = 0x1.47ae14p-7;

Single one() {
  return Single::fromDouble(1.0);
}

// x^n by repeated squaring, every product rounded.
Single wholePower(Single x, std::uint32_t n) {
  Single u = one();
  Single b = x;
  while (true) {
    if (n & 1) u = u * b;
    n >>= 1;
    if (n == 0) return u;
    b = b * b;
  }
}

// |y| >= 65536: through the logarithm; a negative x needs a whole y below
// 2^24, and the sign follows y's parity.
Single largePower(Single x, Single y) {
  if (x.toDouble() > 0.0) return exponential(y * naturalLog(x));
  double whole = y.toDouble();
  if (std::fabs(whole) >= kWholeLimit || std::trunc(whole) != whole) throw illegalFunctionCall();
  Single magnitude = exponential(y * naturalLog(-x));
  // A non-zero remainder means y is odd: for example, y = 65537 negates the magnitude and y =
  // 65536 keeps it.
  return std::fmod(whole, 2.0) != 0.0 ? -magnitude : magnitude;
}

}  // namespace

Single power(Single x, Single y) {
  double exponent = y.toDouble();
  // x^0 is 1 for every x, zero included, so this test comes before the zero-base test.
  if (exponent == 0.0) return one();
  if (x.toDouble() == 0.0) {
    if (exponent > 0.0) return Single{};
    throw divisionByZero();
  }
  if (std::fabs(exponent) >= kLargePower) return largePower(x, y);
  // For example, y = -2.5 gives whole -2 and fraction -0.5, so the result is e^(-0.5 ln x) / x^2.
  Single whole = Single::fromDouble(std::trunc(exponent));
  Single fraction = y - whole;
  Single p = one();
  if (fraction.toDouble() != 0.0) {
    if (x.toDouble() < 0.0) throw illegalFunctionCall();
    p = exponential(fraction * naturalLog(x));
  }
  // Only the whole part's magnitude is raised here; the sign of y picks multiply or divide below,
  // and |whole| < 65536 fits the uint32.
  Single u = wholePower(x, static_cast<std::uint32_t>(std::fabs(whole.toDouble())));
  return exponent > 0.0 ? p * u : p / u;
}

Single percentReading(double fieldValue) {
  return Single::fromDouble(fieldValue * kHundredth);
}

}  // namespace console
