#include "console/number_text.hpp"

#include <cmath>
#include <cstdint>

#include "console/bit_copy.hpp"
#include "console/failure.hpp"
#include "numbers/decimal_digits.hpp"

namespace console {
namespace {

constexpr int kMaxDigits = 7;

// The most characters a number text can have: sign, 7 digits, point,
// "E", exponent sign, two exponent digits (and room for fixed zeros).
constexpr int kBufferSize = 16;

struct TextBuffer {
  char chars[kBufferSize];
  int length = 0;
  void put(char c) { chars[length++] = c; }
  void putZeros(int count) {
    for (int i = 0; i < count; ++i) put('0');
  }
};

// The digits without trailing zeros, most significant first.
struct Significant {
  char digits[kMaxDigits];
  int count = 0;
};

Significant significantDigits(std::uint32_t value) {
  while (value % 10 == 0) value /= 10;
  char reversed[kMaxDigits];
  int count = 0;
  for (; value != 0; value /= 10) reversed[count++] = static_cast<char>('0' + value % 10);
  Significant result;
  for (int i = 0; i < count; ++i) result.digits[i] = reversed[count - 1 - i];
  result.count = count;
  return result;
}

void putDigits(TextBuffer& out, const Significant& d, int from, int to) {
  for (int i = from; i < to; ++i) out.put(d.digits[i]);
}

// Fixed form: at most 7 digits before the point, the last one at most 7
// places after it.
void putFixed(TextBuffer& out, const Significant& d, int e) {
  int n = d.count;
  if (e >= n) {
    putDigits(out, d, 0, n);
    out.putZeros(e - n);
  } else if (e > 0) {
    putDigits(out, d, 0, e);
    out.put('.');
    putDigits(out, d, e, n);
  } else {
    out.put('.');
    out.putZeros(-e);
    putDigits(out, d, 0, n);
  }
}

void putExponentForm(TextBuffer& out, const Significant& d, int e) {
  out.put(d.digits[0]);
  if (d.count > 1) {
    out.put('.');
    putDigits(out, d, 1, d.count);
  }
  int power = e - 1;
  out.put('E');
  out.put(power < 0 ? '-' : '+');
  power = power < 0 ? -power : power;
  out.put(static_cast<char>('0' + power / 10));
  out.put(static_cast<char>('0' + power % 10));
}

// The text of (negative ? -1 : 1) * significand * 2^exponent.
std::string textOf(bool negative, std::uint32_t significand, int exponent) {
  if (significand == 0) return " 0";
  SevenDigits rounded = sevenDigits(significand, exponent);
  Significant d = significantDigits(rounded.digits);
  int e = rounded.exponent;
  TextBuffer out;
  out.put(negative ? '-' : ' ');
  if (e <= kMaxDigits && e - d.count >= -kMaxDigits) {
    putFixed(out, d, e);
  } else {
    putExponentForm(out, d, e);
  }
  return std::string(out.chars, static_cast<std::size_t>(out.length));
}

}  // namespace

std::string numberText(Single x) {
  // Every non-zero Single is a normal double whose low 29 significand bits
  // are zero.
  auto bits = bitCopy<std::uint64_t>(x.toDouble());
  bool negative = (bits >> 63) != 0;
  auto field = static_cast<int>((bits >> 52) & 0x7ff);
  if (field == 0) return " 0";
  auto significand = static_cast<std::uint32_t>(((bits >> 29) & 0x7fffff) | 0x800000);
  return textOf(negative, significand, field - 1023 - 23);
}

std::string numberText(float x) {
  if (!std::isfinite(x)) throw overflow();
  auto bits = bitCopy<std::uint32_t>(x);
  bool negative = (bits >> 31) != 0;
  std::uint32_t field = (bits >> 23) & 0xff;
  std::uint32_t significand = bits & 0x7fffff;
  if (field == 0) return textOf(negative, significand, -149);  // zero or subnormal
  return textOf(negative, significand | 0x800000, static_cast<int>(field) - 150);
}

}  // namespace console
