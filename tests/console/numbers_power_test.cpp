// The finance program's power, natural logarithm and exponential.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "console/failure.hpp"
#include "console/single_math.hpp"
#include "numbers/wide_log_exp.hpp"
#include "numbers_support.hpp"

namespace console {
namespace {

using testing_support::failureOf;
using testing_support::s;

struct PowerCase {
  const char* name;
  double x;
  double y;
  double expected;  // ignored when failure != 0
  int failure = 0;
};

class Power : public ::testing::TestWithParam<PowerCase> {};

TEST_P(Power, FollowsTheWorksheetRules) {
  const PowerCase& c = GetParam();
  if (c.failure != 0) {
    EXPECT_EQ(failureOf([&] { power(s(c.x), s(c.y)); }), c.failure);
  } else {
    EXPECT_EQ(power(s(c.x), s(c.y)).toDouble(), c.expected);
  }
}

// Anything to the power 0 gives 1, even 0 and negative bases. Zero to a negative power is
// kDivisionByZero. A negative base needs a whole exponent, else kIllegalFunctionCall, and from
// 2^24 on a negative base is refused even though 1 to 2^30 still gives 1.
INSTANTIATE_TEST_SUITE_P(
    Table, Power,
    ::testing::Values(
        PowerCase{"ZeroToZero", 0, 0, 1}, PowerCase{"NegativeToZero", -3, 0, 1},
        PowerCase{"ZeroToPositive", 0, 2.5, 0}, PowerCase{"ZeroToLargePositive", 0, 70000, 0},
        PowerCase{"ZeroToNegative", 0, -1, 0, kDivisionByZero},
        PowerCase{"ZeroToLargeNegative", 0, -70000, 0, kDivisionByZero},
        PowerCase{"Whole", 2, 10, 1024}, PowerCase{"One", 1.25, 1, 1.25},
        PowerCase{"NegativeOdd", -2, 3, -8}, PowerCase{"NegativeEven", -2, 4, 16},
        PowerCase{"NegativeBaseNegativeExponent", -2, -3, -0.125},
        PowerCase{"Reciprocal", 4, -1, 0.25}, PowerCase{"SquareRoot", 4, 0.5, 2},
        PowerCase{"ThreeHalves", 4, 1.5, 8},
        PowerCase{"NegativeBaseFraction", -8, 1.0 / 3, 0, kIllegalFunctionCall},
        PowerCase{"NegativeBaseHalf", -4, -0.5, 0, kIllegalFunctionCall},
        PowerCase{"Overflows", 1e20, 2, 0, kOverflow}, PowerCase{"UnderflowsToZero", 1e-20, 3, 0},
        // The whole power is formed first, so it overflows before p / u.
        PowerCase{"WholePartOverflowsBeforeDivision", 10, -40, 0, kOverflow},
        PowerCase{"LargeOverflows", 2, 65536, 0, kOverflow},
        PowerCase{"LargeUnderflows", 0.5, 65536, 0}, PowerCase{"LargeNegativeEven", -1, 65536, 1},
        PowerCase{"LargeNegativeOdd", -1, 65537, -1},
        PowerCase{"LargeNegativeOddReciprocal", -1, -65537, -1},
        PowerCase{"LargeNegativeFraction", -2, 65536.5, 0, kIllegalFunctionCall},
        PowerCase{"LargeNegativePast2To24", -1, 0x1p24, 0, kIllegalFunctionCall},
        PowerCase{"LargePositivePast2To24", 1, 0x1p30, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeated squaring rounds every product: x^12 is x^4 * x^8, each square
// rounded, which differs from multiplying x in twelve times.
TEST(Power, WholePartByRepeatedSquaring) {
  Single x = s(1.1);
  Single x2 = x * x;
  Single x4 = x2 * x2;
  Single x8 = x4 * x4;
  Single naive = x;
  for (int i = 1; i < 12; ++i) naive = naive * x;
  ASSERT_NE(naive, x4 * x8);  // the orders really differ for this x
  // power must match x^4 * x^8 bit for bit, and the negative exponent takes the reciprocal of that
  // same product.
  EXPECT_EQ(power(x, s(12)), x4 * x8);
  EXPECT_EQ(power(x, s(-12)), s(1) / (x4 * x8));
  EXPECT_NEAR(power(x, s(12)).toDouble(), 3.1384283767210023, 1e-5);
}

// Exponent 2.5 splits into whole 2 and fraction 0.5. The fraction's factor is exp(0.5 ln x), which
// multiplies x * x; for -2.5 its inverse is divided by x * x.
TEST(Power, FractionalPartThroughLogAndExp) {
  Single x = s(1.1);
  Single root = exponential(s(0.5) * naturalLog(x));
  Single inverseRoot = exponential(s(-0.5) * naturalLog(x));
  EXPECT_EQ(power(x, s(2.5)), root * (x * x));
  EXPECT_EQ(power(x, s(-2.5)), inverseRoot / (x * x));
  EXPECT_NEAR(power(x, s(2.5)).toDouble(), 1.2690587062, 1e-6);
}

// At 70000 the result is exp(y ln x) in one step, not repeated squaring; for a negative base with
// odd 70001 that value is negated.
TEST(Power, LargeExponentThroughLogAndExp) {
  Single x = s(1.0001);
  EXPECT_EQ(power(x, s(70000)), exponential(s(70000) * naturalLog(x)));
  EXPECT_NEAR(power(x, s(70000)).toDouble(), std::pow(x.toDouble(), 70000), 1.0);
  EXPECT_EQ(power(s(-x.toDouble()), s(70001)), -exponential(s(70001) * naturalLog(x)));
}

// Limits traced: exp(88.02) still fits but 88.03 overflows, while exp(-88.72) is above zero and
// -88.73 gives 0 without failing.
TEST(LogAndExp, KnownValuesAndFailures) {
  EXPECT_EQ(naturalLog(s(1)).toDouble(), 0);
  EXPECT_EQ(naturalLog(s(2)).toDouble(), 0.693147182464599609375);
  EXPECT_EQ(exponential(s(0)).toDouble(), 1);
  EXPECT_EQ(exponential(s(1)).toDouble(), 2.71828174591064453125);
  EXPECT_EQ(failureOf([] { naturalLog(s(0)); }), kIllegalFunctionCall);
  EXPECT_EQ(failureOf([] { naturalLog(s(-1)); }), kIllegalFunctionCall);
  EXPECT_NEAR(exponential(s(88.02)).toDouble(), std::exp(s(88.02).toDouble()), 1e32);
  EXPECT_EQ(failureOf([] { exponential(s(88.03)); }), kOverflow);
  EXPECT_EQ(failureOf([] { exponential(s(1e30)); }), kOverflow);
  EXPECT_GT(exponential(s(-88.72)).toDouble(), 0);
  EXPECT_EQ(exponential(s(-88.73)).toDouble(), 0);
  EXPECT_EQ(exponential(s(-1e30)).toDouble(), 0);
}

// Half the gap from r to its neighbour Single on q's side.
double halfGapToward(double r, DoubleDouble q) {
  // The spacing of Singles in r's binade is 2^(e-23) with 24-bit significands. Going toward zero
  // from an exact power of two, the neighbour lies in the binade below, so the gap halves.
  // Example: r = 1 with q below 1 gives a gap of 2^-24 and a half gap of 2^-25.
  int e = std::ilogb(r);
  double gap = std::ldexp(1.0, e - 23);
  double beyond = (q - DoubleDouble{r}).hi;
  bool towardZero = r > 0 ? beyond < 0 : beyond > 0;
  if (towardZero && std::fabs(r) == std::ldexp(1.0, e)) gap /= 2;
  return gap / 2;
}

// The result is the Single nearest the double-double value (a series
// independent of the library functions that give most results).
void expectNearest(double x, double r, DoubleDouble q, const char* what, int& mismatches) {
  // The error is |q - r| taken in double-double and then rounded; r = 0 is skipped, since ilogb(0)
  // gives no binade to measure a gap in.
  double error = std::fabs((q - DoubleDouble{r}).hi);
  // Every mismatch is counted, but only the first five are reported, to keep the output short.
  if (r != 0 && error > halfGapToward(r, q) && ++mismatches <= 5) {
    ADD_FAILURE() << what << std::hexfloat << '(' << x << ") gave " << r << ", nearer is " << q.hi;
  }
}

TEST(LogAndExpSweep, CorrectlyRounded) {
  // The fixed seed makes every run test the same points.
  std::mt19937 generator(7);
  // A 24-bit significand with its top bit set, 2^23 plus 23 random bits, so that significand *
  // 2^(e-23) lies in [2^e, 2^(e+1)).
  auto significand = [&] { return (1u << 23) | static_cast<unsigned>(generator() & 0x7fffff); };
  int mismatches = 0;
  // 40 random values in each binade from 2^-128 to 2^126.
  for (int e = -128; e <= 126; ++e) {
    for (int i = 0; i < 40; ++i) {
      double x = std::ldexp(significand(), e - 23);
      expectNearest(x, naturalLog(s(x)).toDouble(), wideLog(x), "ln", mismatches);
    }
  }
  for (int e = -30; e <= 6; ++e) {  // magnitudes up to 2^7 = 128, then clipped
    for (int i = 0; i < 150; ++i) {
      double t = std::ldexp(significand(), e - 23) * (i % 2 ? -1 : 1);
      // Clipped to the range where exponential neither overflows nor gives 0, by the limits
      // checked above.
      if (t > 88.0 || t < -88.7) continue;
      expectNearest(t, exponential(s(t)).toDouble(), wideExp(t), "exp", mismatches);
    }
  }
}

TEST(LogAndExpSweep, WideSeriesAgreeWithLibrary) {
  for (double x : {1e-30, 0.3, 1.0000001, 2.0, 10.0, 1e30}) {
    // A loose check that the series' high part agrees with the library to about 1e-15 relative.
    EXPECT_NEAR(wideLog(x).hi, std::log(x), 1e-15 * std::fabs(std::log(x)));
  }
  for (double t : {-80.0, -1.0, 1e-9, 0.5, 3.0, 80.0}) {
    EXPECT_NEAR(wideExp(t).hi, std::exp(t), 1e-15 * std::exp(t));
  }
}

}  // namespace
}  // namespace console
