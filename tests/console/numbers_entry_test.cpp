// Numeric entry: text to number, whole-number conversion and the
// percentage reading.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "console/failure.hpp"
#include "console/number_text.hpp"
#include "console/single_math.hpp"
#include "numbers_support.hpp"

namespace console {
namespace {

using testing_support::failureOf;
using testing_support::s;

// One text with the number textToNumber must return, or the failure code the call must raise
// instead.
struct EntryCase {
  const char* name;
  std::string text;
  double value;  // ignored when failure != 0
  int failure = 0;
};

class TextToNumber : public ::testing::TestWithParam<EntryCase> {};

// Failing cases go through failureOf, compared with the code the case expects, so the value field
// is not used for them.
TEST_P(TextToNumber, Reads) {
  const EntryCase& c = GetParam();
  if (c.failure != 0) {
    EXPECT_EQ(failureOf([&] { textToNumber(c.text); }), c.failure);
  } else {
    EXPECT_EQ(textToNumber(c.text), c.value);
  }
}

const std::string kSixtyZeros(60, '0');

// Reading stops at the first character that cannot continue the number and keeps what was read
// (12abc is 12, 1.2.3 is 1.2). Blanks, tabs and line feeds are skipped anywhere, and text with no
// digits gives 0. E or D starts an exponent, which is ignored when it has no digits. 2.9E-39
// already reads as 0, while magnitudes past 1.7E38 fail with kOverflow.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToNumber,
    ::testing::Values(
        EntryCase{"Empty", "", 0}, EntryCase{"Blanks", "     ", 0}, EntryCase{"LonePoint", ".", 0},
        EntryCase{"LoneMinus", "-", 0}, EntryCase{"Letters", "abc", 0},
        EntryCase{"Whole", "1800", 1800}, EntryCase{"NegativeFraction", "-12.5", -12.5},
        EntryCase{"PlusSign", "+7", 7}, EntryCase{"PointFirst", "-.5", -0.5},
        EntryCase{"TrailingPoint", "3.", 3}, EntryCase{"SecondPointEnds", "1.2.3", 1.2},
        EntryCase{"MinusAfterDigitEnds", "12-3", 12}, EntryCase{"MinusAfterPointEnds", ".-5", 0},
        EntryCase{"SecondSignEnds", "--5", 0}, EntryCase{"BlanksInside", "  1 2  ", 12},
        EntryCase{"TabsAndLineFeeds", "\t1\n2.\t5\n", 12.5},
        EntryCase{"BlankAfterSign", "-  4", -4}, EntryCase{"LetterEnds", "12abc", 12},
        EntryCase{"LeadingZeros", "01", 1}, EntryCase{"Exponent", "1e3", 1000},
        EntryCase{"ExponentD", "2D2", 200}, EntryCase{"ExponentUpperCase", "2E-2", 0.02},
        EntryCase{"ExponentPlus", "1.5E+2", 150}, EntryCase{"ExponentWithBlanks", "1 E - 2", 0.01},
        EntryCase{"ExponentWithoutDigits", "7E", 7},
        EntryCase{"ExponentSignWithoutDigits", "7E-", 7},
        EntryCase{"PointEndsExponent", "1.5e2.5", 150},
        EntryCase{"LetterAloneAfterNothing", "E5", 0}, EntryCase{"CorrectlyRounded", "0.1", 0.1},
        EntryCase{"SeventeenDigits", "12345678901234567", 12345678901234568.0},
        EntryCase{"ManyDigits", "1234567890123456789012345678901234567", 1.2345678901234568e36},
        EntryCase{"FarFractionBroughtBack", std::string("0.").append(kSixtyZeros).append("1E65"),
                  10000},
        EntryCase{"LargestSize", "1.7E38", 1.7e38},
        EntryCase{"ThirtyNineDigits", std::string("1").append(38, '0'), 1e38},
        EntryCase{"Smallest", "2.94E-39", 2.94e-39}, EntryCase{"BelowSmallestIsZero", "2.9E-39", 0},
        EntryCase{"FarBelowIsZero", "1E-400", 0},
        EntryCase{"HugeNegativeExponent", "1E-99999999999999999999", 0},
        EntryCase{"ZeroWithLargeExponent", "0E39", 0},
        EntryCase{"ExponentAbove38", "1E39", 0, kOverflow},
        EntryCase{"SizePastLargest", "1.8E38", 0, kOverflow},
        EntryCase{"NegativeSizePastLargest", "-2E38", 0, kOverflow},
        EntryCase{"FortyDigits", std::string("1").append(39, '0'), 0, kOverflow},
        EntryCase{"HugeExponent", "1E99999999999999999999", 0, kOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

// 100000 sevens overflow as a whole part but read as 0.7777777777777778 after a point, so length
// alone causes no trouble.
TEST(TextToNumber, LongTextsReadWithoutTrouble) {
  std::string digits(100000, '7');
  EXPECT_EQ(failureOf([&] { textToNumber(digits); }), kOverflow);
  EXPECT_EQ(textToNumber(std::string(".").append(digits)), 0.7777777777777778);
  // 1E16 + 1 lies half-way between two doubles; a non-zero digit far past
  // the point still decides the rounding.
  std::string half = std::string("1").append(15, '0').append("1.");
  // With only zeros after the 1, the value is exactly half-way, and the tie goes to the even 1e16.
  EXPECT_EQ(textToNumber(half + std::string(900, '0')), 1e16);
  // A 1 after 900 zeros puts the value just above half-way, so it rounds up to 1e16 + 2.
  EXPECT_EQ(textToNumber(half + std::string(900, '0') + "1"), 10000000000000002.0);
}

struct WholeCase {
  const char* name;
  double value;
  int whole;
  int failure = 0;
};

class WholeNumber : public ::testing::TestWithParam<WholeCase> {};

// The value is first rounded to a Single, then to a whole number that must lie between -32768 and
// 32767.
TEST_P(WholeNumber, RoundsHalfAwayFromZero) {
  const WholeCase& c = GetParam();
  Single x = Single::fromDouble(c.value);
  if (c.failure != 0) {
    EXPECT_EQ(failureOf([&] { wholeNumber(x); }), c.failure);
  } else {
    EXPECT_EQ(wholeNumber(x), c.whole);
  }
}

// Halves go away from zero: 32767.5 would give 32768, outside the range, so it overflows, as does
// -32768.5 at the other end.
INSTANTIATE_TEST_SUITE_P(Table, WholeNumber,
                         ::testing::Values(WholeCase{"Zero", 0, 0}, WholeCase{"HalfUp", 2.5, 3},
                                           WholeCase{"NegativeHalfDown", -2.5, -3},
                                           WholeCase{"BelowHalf", 2.4999, 2},
                                           WholeCase{"SmallHalf", 0.5, 1},
                                           WholeCase{"Largest", 32767.4, 32767},
                                           WholeCase{"Smallest", -32768.4, -32768},
                                           WholeCase{"HalfPastLargest", 32767.5, 0, kOverflow},
                                           WholeCase{"HalfPastSmallest", -32768.5, 0, kOverflow},
                                           WholeCase{"Huge", 1e30, 0, kOverflow}),
                         [](const auto& info) { return std::string(info.param.name); });

// percentReading(10) is not 0.1 as a Single: 10 times the Single nearest 0.01, rounded once, gives
// 0.09999999403953552.
TEST(PercentReading, MultipliesByTheSingleNearestAHundredthThenRoundsOnce) {
  EXPECT_EQ(percentReading(10).toDouble(), 0.09999999403953552);
  EXPECT_EQ(percentReading(8).toDouble(), Single::fromDouble(0.08).toDouble());
  EXPECT_EQ(percentReading(100).toDouble(), 1.0);
  EXPECT_EQ(percentReading(0).toDouble(), 0);
  EXPECT_EQ(percentReading(-5).toDouble(), -percentReading(5).toDouble());
  EXPECT_EQ(percentReading(textToNumber("12.5")).toDouble(),
            Single::fromDouble(12.5 * Single::fromDouble(0.01).toDouble()).toDouble());
}

}  // namespace
}  // namespace console
