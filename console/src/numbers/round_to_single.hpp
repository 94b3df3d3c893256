#pragma once
// Rounding a double to the 24-bit significand of a Single.
#include <cstdint>

#include "console/bit_copy.hpp"

namespace console {

inline constexpr int kDroppedBits = 52 - 23;
inline constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << kDroppedBits) - 1;

// A finite double rounded to a 24-bit significand, to nearest, ties to
// even, by clearing the 29 low significand bits (no range rules). A carry
// out of the significand moves into the exponent field, which is exactly
// the next binade.
inline double roundTo24Bits(double value) {
  constexpr std::uint64_t kHalfMinusOne = (std::uint64_t{1} << (kDroppedBits - 1)) - 1;
  auto bits = bitCopy<std::uint64_t>(value);
  bits += kHalfMinusOne + ((bits >> kDroppedBits) & 1);
  return bitCopy<double>(bits & ~kDroppedMask);
}

}  // namespace console
