#include <string>

#include "console/failure.hpp"
#include "console/number_text.hpp"
#include "console/single.hpp"
#include "numbers/nearest_double.hpp"

namespace console {
namespace {

// Correct rounding of a double never needs more than 768 significant
// digits; beyond them only whether any non-zero digit follows matters.
constexpr std::size_t kKeptDigits = 800;
constexpr long long kExponentClamp = 1'000'000'000;
// Decimal magnitudes outside these bounds are surely past the range.
constexpr long long kMagnitudeAbove = 40;
constexpr long long kMagnitudeBelow = -50;

bool isIgnored(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isExponentLetter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// Characters of the text with blanks, tabs and line feeds passed over.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  char peek() {
    while (at_ < text_.size() && isIgnored(text_[at_])) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void take() { ++at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The number read so far: its significant digits D (no leading zeros) and
// the power of ten they are scaled by.
struct Decimal {
  bool negative = false;
  bool anyDigit = false;
  std::string digits;
  bool droppedNonZero = false;
  long long scale = 0;

  void add(char digit, bool afterPoint) {
    anyDigit = true;
    bool leadingZero = digits.empty() && digit == '0';
    if (leadingZero || digits.size() < kKeptDigits) {
      if (!leadingZero) digits.push_back(digit);
      if (afterPoint) --scale;
      return;
    }
    if (!afterPoint) ++scale;
    droppedNonZero = droppedNonZero || digit != '0';
  }
};

void readMantissa(Scanner& in, Decimal& number) {
  char c = in.peek();
  if (c == '-' || c == '+') {
    number.negative = c == '-';
    in.take();
  }
  bool afterPoint = false;
  for (c = in.peek(); isDigit(c) || (c == '.' && !afterPoint); c = in.peek()) {
    if (c == '.') {
      afterPoint = true;
    } else {
      number.add(c, afterPoint);
    }
    in.take();
  }
}

long long readExponent(Scanner& in) {
  if (!isExponentLetter(in.peek())) return 0;
  in.take();
  bool negative = false;
  char c = in.peek();
  if (c == '-' || c == '+') {
    negative = c == '-';
    in.take();
  }
  long long value = 0;
  for (c = in.peek(); isDigit(c); c = in.peek()) {
    if (value < kExponentClamp) value = value * 10 + (c - '0');
    in.take();
  }
  return negative ? -value : value;
}

// The correctly rounded double of D x 10^scale, with the range rules.
double valueOf(const Decimal& number) {
  auto count = static_cast<long long>(number.digits.size());
  long long magnitude = count + number.scale;  // value < 10^magnitude
  if (magnitude > kMagnitudeAbove) throw overflow();
  if (magnitude < kMagnitudeBelow) return 0.0;
  // A dropped non-zero digit counts as a 1 past the last kept one: enough
  // to tell a half-way point from just above it.
  std::string digits = number.digits;
  if (number.droppedNonZero) digits.push_back('1');
  double value = nearestDouble(digits, number.scale - (number.droppedNonZero ? 1 : 0));
  if (value >= Single::kOverflowLimit) throw overflow();
  if (value < Single::kSmallest) return 0.0;
  return number.negative ? -value : value;
}

}  // namespace

// A text with no digit, or only zeros, reads as 0 whatever its exponent.
double textToNumber(std::string_view s) {
  Scanner in(s);
  Decimal number;
  readMantissa(in, number);
  if (!number.anyDigit) return 0.0;
  long long exponent = readExponent(in);
  if (number.digits.empty()) return 0.0;
  number.scale += exponent;
  return valueOf(number);
}

}  // namespace console
