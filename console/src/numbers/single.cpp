#include "console/single.hpp"

#include <cmath>

#include "console/failure.hpp"
#include "numbers/round_to_single.hpp"

namespace console {
namespace {}  // namespace

// The four operations compute in double and round once more to 24 bits. The
// exact result of * fits a double; for + - and / the double result is itself
// rounded, but rounding to 53 bits then to 24 is the same as rounding once
// to 24 whenever 53 >= 2 * 24 + 2 (Figueroa, "When is double rounding
// innocuous?", 1995), and every exact result lies well inside the range of
// normal doubles, so no double subnormal or overflow intervenes.
Single Single::fromDouble(double value) {
  if (!std::isfinite(value)) throw overflow();
  double rounded = roundTo24Bits(value);
  double magnitude = std::fabs(rounded);
  if (magnitude >= Single::kOverflowLimit) throw overflow();
  Single result;
  result.value_ = magnitude < Single::kSmallest ? 0.0 : rounded;
  return result;
}

Single operator+(Single a, Single b) {
  return Single::fromDouble(a.value_ + b.value_);
}
Single operator-(Single a, Single b) {
  return Single::fromDouble(a.value_ - b.value_);
}
Single operator*(Single a, Single b) {
  return Single::fromDouble(a.value_ * b.value_);
}

Single operator/(Single a, Single b) {
  if (b.value_ == 0.0) throw divisionByZero();
  return Single::fromDouble(a.value_ / b.value_);
}

Single Single::operator-() const {
  Single result;
  result.value_ = value_ == 0.0 ? 0.0 : -value_;
  return result;
}

}  // namespace console
