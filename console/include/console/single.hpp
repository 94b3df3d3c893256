#pragma once
// Single: the finance program's number. A 24-bit significand (hidden bit
// included), magnitudes 2^-128 to (1-2^-24)*2^127, no infinity or NaN.
// Every operation rounds the exact result once, to nearest, ties to even;
// a result of magnitude 2^127 or more is Failure 6 "Overflow", a non-zero
// result below 2^-128 becomes 0, division by zero is Failure 11.
#include <compare>

namespace console {

class Single {
 public:
  static constexpr double kOverflowLimit = 0x1p127;  // first magnitude past the largest Single
  static constexpr double kSmallest = 0x1p-128;      // smallest non-zero magnitude

  constexpr Single() = default;
  // Rounds a double to nearest-even with the range rules above.
  static Single fromDouble(double value);
  // The exact value (every Single is exactly a double).
  double toDouble() const { return value_; }

  friend Single operator+(Single a, Single b);
  friend Single operator-(Single a, Single b);
  friend Single operator*(Single a, Single b);
  friend Single operator/(Single a, Single b);
  Single operator-() const;
  friend bool operator==(Single a, Single b) { return a.value_ == b.value_; }
  friend std::partial_ordering operator<=>(Single a, Single b) { return a.value_ <=> b.value_; }

 private:
  double value_ = 0.0;  // always a value representable as a Single
};

}  // namespace console
