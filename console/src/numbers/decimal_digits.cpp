#include "numbers/decimal_digits.hpp"

#include <array>
#include <bit>
#include <cmath>

namespace console {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kTenMillion = 10'000'000;
constexpr int kMaxFivePower = 55;        // 5^55 < 2^128
constexpr int kMaxDirectFivePower = 44;  // m * 5^44 < 2^24 * 2^103 fits a Wide

constexpr std::array<Wide, kMaxFivePower + 1> kPowersOfFive = [] {
  std::array<Wide, kMaxFivePower + 1> powers{};
  powers[0] = 1;
  for (int i = 1; i <= kMaxFivePower; ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// floor(m * p / 2^shift) for a product that may need up to 152 bits.
Wide shiftedProduct(std::uint32_t m, Wide p, int shift) {
  Wide low = Wide{m} * static_cast<std::uint64_t>(p);
  Wide high = Wide{m} * static_cast<std::uint64_t>(p >> 64) + (low >> 64);
  if (shift >= 64) return high >> (shift - 64);
  return (high << (64 - shift)) | (static_cast<std::uint64_t>(low) >> shift);
}

// m * 2^e * 10^s, rounded half up to a whole number (the result is small).
std::uint64_t scaledHalfUp(std::uint32_t m, int e, int s) {
  int shift = e + s;  // the value is m * 5^s * 2^shift
  if (s >= 0) {
    Wide five = kPowersOfFive[s];
    if (shift >= 0) return static_cast<std::uint64_t>((Wide{m} * five) << shift);
    // floor(2v) rounds half up as (floor(2v) + 1) / 2.
    Wide twice = s <= kMaxDirectFivePower ? (Wide{m} * five) >> (-shift - 1)
                                          : shiftedProduct(m, five, -shift - 1);
    return static_cast<std::uint64_t>((twice + 1) >> 1);
  }
  Wide numerator = Wide{m} << (shift > 0 ? shift : 0);
  Wide divisor = kPowersOfFive[-s] << (shift < 0 ? -shift : 0);
  Wide quotient = numerator / divisor;
  Wide remainder = numerator % divisor;
  return static_cast<std::uint64_t>(quotient + (remainder >= divisor - remainder ? 1 : 0));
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
