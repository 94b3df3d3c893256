#pragma once
// ln and exp of a Single, enclosed between two fixed-point bounds computed
// with whole numbers only (BigUnsigned), so the table maker can check the
// rounding of its hardest inputs without the double arithmetic it tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>

#include "numbers/big_unsigned.hpp"

namespace exact {

using console::BigUnsigned;

// Bounds are whole numbers of 2^-kFractionBits: far below the 2^-128 of the
// smallest exp result checked, with room for the series' cancellation.
constexpr int kFractionBits = 512;

// low <= |value| * 2^kFractionBits <= high, the sign apart.
struct Enclosure {
  BigUnsigned low;
  BigUnsigned high;
  bool negative = false;
};

inline BigUnsigned one() {
  BigUnsigned v(1);
  v <<= kFractionBits;
  return v;
}

// Divides a lower bound down and an upper bound up.
inline void divideLow(BigUnsigned& v, std::uint32_t divisor) {
  v.divideBy(divisor);
}
inline void divideHigh(BigUnsigned& v, std::uint32_t divisor) {
  if (v.divideBy(divisor) != 0) v += BigUnsigned(1);
}
template <class Divide>
void divideByPowerOfTwo(BigUnsigned& v, int bits, Divide divide) {
  constexpr int kStep = 31;
  for (; bits > kStep; bits -= kStep) divide(v, std::uint32_t{1} << kStep);
  divide(v, std::uint32_t{1} << bits);
}

// Lower and upper bounds of a - b where a >= b is known from the bounds.
inline std::optional<std::pair<BigUnsigned, BigUnsigned>> difference(const Enclosure& a,
                                                                     const Enclosure& b) {
  if (a.low < b.high) return std::nullopt;
  BigUnsigned low = a.low;
  low -= b.high;
  BigUnsigned high = a.high;
  high -= b.low;
  return std::pair{low, high};
}

// e^t for t = ±significand * 2^-shift, by its series with the odd and even
// terms summed apart (for t < 0 they have opposite signs).
inline Enclosure exponential(std::uint32_t significand, int shift, bool negative) {
  Enclosure even{one(), one()};
  Enclosure odd;
  BigUnsigned termLow = one();
  BigUnsigned termHigh = one();
  double t = std::ldexp(significand, -shift);
  for (std::uint32_t n = 1;; ++n) {
    termLow.multiplyAdd(significand, 0);
    termHigh.multiplyAdd(significand, 0);
    divideLow(termLow, n);
    divideHigh(termHigh, n);
    divideByPowerOfTwo(termLow, shift, divideLow);
    divideByPowerOfTwo(termHigh, shift, divideHigh);
    Enclosure& sum = n % 2 == 0 ? even : odd;
    sum.low += termLow;
    sum.high += termHigh;
    // Past n > 2|t| each term is under half the one before, so the rest of
    // either sum is under the last term.
    if (static_cast<double>(n) > 2 * t + 1 && termHigh <= BigUnsigned(1)) {
      even.high += termHigh;
      odd.high += termHigh;
      break;
    }
  }
  if (!negative) {
    even.low += odd.low;
    even.high += odd.high;
    return even;
  }
  auto bounds = difference(even, odd);
  if (!bounds) throw std::runtime_error("exact exp: bounds too wide");
  return {bounds->first, bounds->second, false};
}

// atanh(p / q) for 0 <= p / q <= 1/3, by its series.
inline Enclosure atanh(std::uint32_t p, std::uint32_t q) {
  Enclosure sum;
  BigUnsigned powerLow = one();
  BigUnsigned powerHigh = one();
  powerLow.multiplyAdd(p, 0);
  powerHigh.multiplyAdd(p, 0);
  divideLow(powerLow, q);
  divideHigh(powerHigh, q);
  for (std::uint32_t k = 1;; k += 2) {
    BigUnsigned termLow = powerLow;
    BigUnsigned termHigh = powerHigh;
    divideLow(termLow, k);
    divideHigh(termHigh, k);
    sum.low += termLow;
    sum.high += termHigh;
    if (powerHigh <= BigUnsigned(1)) {  // the rest is under a ninth of this
      sum.high += BigUnsigned(1);
      return sum;
    }
    for (int i = 0; i < 2; ++i) {
      powerLow.multiplyAdd(p, 0);
      powerHigh.multiplyAdd(p, 0);
      divideLow(powerLow, q);
      divideHigh(powerHigh, q);
    }
  }
}

// ln x for x = significand * 2^exponent > 0 (a 24-bit significand):
// k ln 2 + 2 atanh((m - 1) / (m + 1)) with x = m 2^k and m in [3/4, 3/2).
inline Enclosure logarithm(std::uint32_t significand, int exponent) {
  std::uint32_t unit = std::uint32_t{1} << 23;  // m = significand / unit
  int k = exponent + 23;
  if (significand >= 3 * (unit / 2)) {
    unit <<= 1;
    ++k;
  }
  bool below = significand < unit;
  std::uint32_t p = below ? unit - significand : significand - unit;
  Enclosure series = atanh(p, significand + unit);
  series.low <<= 1;
  series.high <<= 1;
  series.negative = below;
  if (k == 0) return series;
  Enclosure ln2 = atanh(1, 3);
  auto magnitude = static_cast<std::uint32_t>(std::abs(k));
  for (BigUnsigned* v : {&ln2.low, &ln2.high}) {
    *v <<= 1;
    v->multiplyAdd(magnitude, 0);
  }
  ln2.negative = k < 0;
  if (ln2.negative == series.negative) {
    ln2.low += series.low;
    ln2.high += series.high;
    return ln2;
  }
  if (auto bounds = difference(ln2, series)) return {bounds->first, bounds->second, ln2.negative};
  if (auto bounds = difference(series, ln2))
    return {bounds->first, bounds->second, series.negative};
  throw std::runtime_error("exact ln: bounds too wide");
}

// Where an enclosed value lies among the Singles: its rounding to 24 bits
// (to nearest) and its distance from the nearest half-way point between
// Singles, in units of their spacing; nullopt when the bounds do not settle
// the rounding.
struct Placement {
  double rounded;
  double halfwayDistance;
};

// v / 2^bits for a v below 2^(bits + 64).
inline double scaledDown(BigUnsigned v, int bits) {
  int drop = std::max(0, v.bitLength() - 64);
  BigUnsigned divisor(1);
  divisor <<= drop;
  std::uint64_t top = v.divideSmallQuotient(divisor, 64);
  return std::ldexp(static_cast<double>(top), drop - bits);
}

inline std::optional<Placement> placement(const Enclosure& value) {
  int length = value.low.bitLength();
  if (length != value.high.bitLength() || length < 26) return std::nullopt;
  int halfStep = length - 25;  // halves of the 24-bit spacing, as a power of two
  BigUnsigned step(1);
  step <<= halfStep;
  BigUnsigned lowRest = value.low;
  BigUnsigned highRest = value.high;
  std::uint64_t halves = lowRest.divideSmallQuotient(step, 26);
  if (highRest.divideSmallQuotient(step, 26) != halves) return std::nullopt;
  bool aboveHalfway = halves % 2 == 1;  // else below the half-way point above
  std::uint64_t rounded = (halves + (aboveHalfway ? 1 : 0)) / 2;
  double sign = value.negative ? -1.0 : 1.0;
  double rest = scaledDown(lowRest, halfStep + 1);  // in whole spacings
  return Placement{sign * std::ldexp(static_cast<double>(rounded), halfStep + 1 - kFractionBits),
                   aboveHalfway ? rest : 0.5 - rest};
}

}  // namespace exact
