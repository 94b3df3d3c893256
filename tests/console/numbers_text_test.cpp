// Number text: the table of shapes, exact half-up rounding, and a sweep
// against the exact decimal expansion of the value.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "console/failure.hpp"
#include "console/number_text.hpp"
#include "numbers_support.hpp"

namespace console {
namespace {

using testing_support::failureOf;
using testing_support::s;

// value is already a Single, built with s or by Single arithmetic. text is the whole expected
// string, including the leading blank or minus.
struct TextCase {
  const char* name;
  Single value;
  const char* text;
};

class NumberText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberText, Shows) {
  EXPECT_EQ(numberText(GetParam().value), GetParam().text);
}

// Plain notation is used while the digits fit within seven places on either side of the point. So
// 0.0000001 shows as .0000001 but 0.00000001 as 1E-08, and 12345678 needs eight places and goes to
// exponent form.
INSTANTIATE_TEST_SUITE_P(
    Examples, NumberText,
    ::testing::Values(TextCase{"Zero", s(0), " 0"}, TextCase{"Whole", s(1800), " 1800"},
                      TextCase{"NegativeFraction", s(-2.5), "-2.5"},
                      TextCase{"NoLeadingZero", s(0.05), " .05"},
                      TextCase{"NegativeNoLeadingZero", s(-0.5), "-.5"},
                      TextCase{"TwoThirds", s(2) / s(3), " .6666667"},
                      TextCase{"SevenDigitsWithPoint", s(1234.5678), " 1234.568"},
                      TextCase{"SevenDigitWhole", s(1234567), " 1234567"},
                      TextCase{"EightDigitWhole", s(12345678), " 1.234568E+07"},
                      TextCase{"TenMillion", s(10000000), " 1E+07"},
                      TextCase{"LargestSevenDigitWhole", s(9999999), " 9999999"},
                      TextCase{"TenMillionth", s(0.0000001), " .0000001"},
                      TextCase{"NegativeTenMillionth", s(-0.0000001), "-.0000001"},
                      TextCase{"FewDigitsFarRight", s(0.000015), " .000015"},
                      TextCase{"HundredMillionth", s(0.00000001), " 1E-08"},
                      TextCase{"EightPlacesNeeded", s(0.012345678), " 1.234568E-02"},
                      TextCase{"SevenPlaces", s(0.1234567), " .1234567"},
                      TextCase{"SevenDigitsEightPlaces", s(0.01234567), " 1.234567E-02"},
                      TextCase{"TenToThe38", s(1e38), " 1E+38"},
                      TextCase{"Largest", s(0x0.ffffffp127), " 1.701412E+38"},
                      TextCase{"NegativeLargest", s(-0x0.ffffffp127), "-1.701412E+38"},
                      TextCase{"Smallest", s(0x1p-128), " 2.938736E-39"},
                      TextCase{"TenthIsSevenDigits", s(0.1), " .1"},
                      TextCase{"PercentOfTenNeedsEightPlaces", s(0.09999999403953552),
                               " 9.999999E-02"},
                      TextCase{"OneMinusUlp", s(1 - 0x1p-24), " .9999999"},
                      TextCase{"ExponentFormNegativeExponent", s(-1.5e-20), "-1.5E-20"},
                      // Exact halves go up (away from zero), never to even.
                      TextCase{"HalfUpWhole", s(1234568.5), " 1234569"},
                      TextCase{"HalfUpNegative", s(-1234568.5), "-1234569"},
                      TextCase{"HalfUpQuarter", s(123456.25), " 123456.3"},
                      TextCase{"HalfUpEightDigits", s(12345685), " 1.234569E+07"},
                      TextCase{"HalfUpEighths", s(12345.625), " 12345.63"},
                      // Carries over all seven digits.
                      TextCase{"CarryToWhole", s(99999.99609375), " 100000"},
                      TextCase{"CarryHundredth", s(0.01), " .01"},
                      TextCase{"CarryMillionth", s(9.999999974752427e-07), " .000001"},
                      TextCase{"CarryIntoExponentForm", s(9.99999993922529e-09), " 1E-08"}),
    [](const auto& info) { return std::string(info.param.name); });

// This is the float overload. FLT_MAX and FLT_TRUE_MIN lie outside the Single range yet still
// print, and -0.0f prints as +0.
TEST(NumberTextOfFloat, ShowsIeeeSingles) {
  EXPECT_EQ(numberText(0.0f), " 0");
  EXPECT_EQ(numberText(-0.0f), " 0");
  EXPECT_EQ(numberText(52.0f), " 52");
  EXPECT_EQ(numberText(-3.0f), "-3");
  EXPECT_EQ(numberText(0.1f), " .1");
  EXPECT_EQ(numberText(2.0f / 3.0f), " .6666667");
  EXPECT_EQ(numberText(FLT_MAX), " 3.402823E+38");
  EXPECT_EQ(numberText(FLT_TRUE_MIN), " 1.401298E-45");
  EXPECT_EQ(numberText(-FLT_MIN), "-1.175494E-38");
}

// Non-finite floats raise a Failure instead of printing.
TEST(NumberTextOfFloat, InfinityIsOverflow) {
  EXPECT_THROW(numberText(INFINITY), Failure);
  EXPECT_THROW(numberText(NAN), Failure);
}

// ---- sweep -------------------------------------------------------------

// The expected text, built from 7 digits rounded half up from the exact
// decimal expansion that glibc prints for a double.
std::string expectedText(double v) {
  if (v == 0) return " 0";
  char exact[200];
  // This keeps 151 significant digits. Every in-range Single is m * 2^-151 or coarser, whose exact
  // expansion has at most about 113 significant digits, so rounding from it is exact.
  std::snprintf(exact, sizeof exact, "%.150e", std::fabs(v));  // d.ddd...e±xx
  // exact[1] is the point, so this takes the first seven significant digits.
  std::string digits = std::string(1, exact[0]) + std::string(exact + 2, 6);
  // e is the count of digits before the point, so value = 0.digits * 10^e. Example: 1.8e+03 gives
  // e = 4.
  int e = std::atoi(std::strchr(exact, 'e') + 1) + 1;
  // exact[8] is the eighth significant digit. Half up needs nothing beyond it, since a 5 followed
  // by anything is at least half.
  if (exact[8] >= '5') {
    int i = 6;
    // Trailing 9s become 0 and carry. Seven 9s become 1000000 with e one higher: 9999999.5 ends as
    // 1E+07.
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i < 0) {
      digits = "1000000";
      ++e;
    } else {
      ++digits[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int n = static_cast<int>(digits.size());
  std::string text = v < 0 ? "-" : " ";
  // Plain form is used when no digit falls beyond seven places left or right of the point.
  // Example: 1E-07 gives digits 1, e = -6, e - n = -7, so .0000001. 1E-08 gives -8 and uses
  // exponent form.
  if (e <= 7 && e - n >= -7) {
    // A whole number is padded with zeros: 1800 gives digits 18 and e = 4, so two zeros are added.
    if (e >= n) return text.append(digits).append(e - n, '0');
    if (e > 0) return text.append(digits, 0, e).append(".").append(digits, e);
    // No zero goes before the point: .05, not 0.05.
    return text.append(".").append(-e, '0').append(digits);
  }
  text.append(digits, 0, 1);
  if (n > 1) text.append(".").append(digits, 1);
  char exponent[16];
  // The exponent is e - 1, for one digit before the point, written with its sign and at least two
  // digits.
  std::snprintf(exponent, sizeof exponent, "E%c%02d", e - 1 < 0 ? '-' : '+', std::abs(e - 1));
  return text.append(exponent);
}

class Sweep {
 public:
  void check(double v) {
    // v is rounded to a Single first, and the expected text comes from that Single's exact value,
    // not from v.
    Single x = Single::fromDouble(v);
    std::string expected = expectedText(x.toDouble());
    std::string actual = numberText(x);
    // Every mismatch is counted, but only the first five are reported.
    if (actual != expected && ++mismatches_ <= 5) {
      ADD_FAILURE() << std::hexfloat << x.toDouble() << ": \"" << actual << "\", expected \""
                    << expected << '"';
    }
  }
  // The Single d ulps away from x (of x's binade), if inside the range.
  void checkAround(double x, int ulps) {
    // Steps are 2^(e-23), the Single spacing in x's binade; values outside [2^-128, 2^127) are
    // skipped.
    int e = std::ilogb(x);
    for (int d = -ulps; d <= ulps; ++d) {
      double v = x + std::ldexp(d, e - 23);
      if (std::fabs(v) >= 0x1p-128 && std::fabs(v) < 0x1p127) check(v);
    }
  }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator_); }
  std::uint32_t significand() {
    // A 24-bit significand with its top bit set.
    return (1u << 23) | static_cast<std::uint32_t>(generator_() & 0x7fffff);
  }

 private:
  // Fixed seed for repeatable sweeps.
  std::mt19937 generator_{1981};
  int mismatches_ = 0;
};

TEST(NumberTextSweep, EveryBinadeBothSigns) {
  Sweep sweep;
  // Covers every binade from 2^-128 to 2^126, with 150 random significands each and signs
  // alternating.
  for (int e = -128; e <= 126; ++e) {
    for (int i = 0; i < 150; ++i) {
      double v = std::ldexp(sweep.significand(), e - 23);
      sweep.check(i % 2 ? -v : v);
    }
  }
}

TEST(NumberTextSweep, AroundPowersOfTenAndCarries) {
  Sweep sweep;
  for (int k = -38; k <= 38; ++k) {
    // For each 10^k in the Single range, this probes the neighbours of 10^k itself. It also probes
    // those of a value just below 10^k, where seven-digit rounding carries into the next power,
    // and of negative values just above it.
    double ten = std::pow(10.0, k);
    sweep.checkAround(Single::fromDouble(ten).toDouble(), 4);
    sweep.checkAround(Single::fromDouble(ten * 0.99999995).toDouble(), 4);
    sweep.checkAround(Single::fromDouble(-ten * 1.0000005).toDouble(), 4);
  }
}

// Values whose decimal expansion has exactly 8 significant digits ending
// in 5: an integer part of 8 - a digits and an odd number of 2^-a.
TEST(NumberTextSweep, ExactSevenDigitTies) {
  Sweep sweep;
  for (int a = 0; a <= 7; ++a) {
    for (int i = 0; i < 300; ++i) {
      // Example a = 2: whole has six digits, plus an odd number of quarters, e.g. 123456.25, which
      // has eight significant digits ending in 5.
      int low = static_cast<int>(std::pow(10, 7 - a));
      int whole = sweep.pick(low, 10 * low - 1);
      double v = a == 0 ? whole * 10.0 + 5
                        : whole + (2 * sweep.pick(0, (1 << (a - 1)) - 1) + 1) * std::ldexp(1, -a);
      // Only ties that a Single holds exactly are checked. For a = 0, an odd integer above 2^24
      // cannot be a Single, so it is skipped.
      if (Single::fromDouble(v).toDouble() == v) sweep.check(i % 2 ? -v : v);
    }
  }
}

}  // namespace
}  // namespace console
