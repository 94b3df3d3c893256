// Single arithmetic: rounding to 24 bits, range, failures, and a sweep
// against exact integer arithmetic.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "console/failure.hpp"
#include "console/single.hpp"
#include "numbers_support.hpp"

namespace console {
namespace {

using testing_support::failureOf;
using testing_support::s;

// Largest finite Single: 24 one-bits just below 2^127. Its ulp is 2^103, so half an ulp past it is
// 2^102, the tie that the tables expect to overflow.
constexpr double kMax = 0x0.ffffffp127;  // (1 - 2^-24) * 2^127
// Smallest positive Single magnitude; the tables expect anything that rounds below it to become
// +0.
constexpr double kMin = 0x1p-128;
// Spacing of Singles in [1, 2) with a 24-bit significand: 2^-23.
constexpr double kUlpOfOne = 0x1p-23;

// ---- fromDouble --------------------------------------------------------

struct RoundCase {
  const char* name;
  double input;
  double expected;  // ignored when failure != 0
  // Non-zero: the Failure number the conversion must raise. 0: the call must succeed and match
  // expected exactly.
  int failure = 0;
};

class FromDouble : public ::testing::TestWithParam<RoundCase> {};

TEST_P(FromDouble, RoundsOnceWithRangeRules) {
  const RoundCase& c = GetParam();
  if (c.failure != 0) {
    EXPECT_EQ(failureOf([&] { s(c.input); }), c.failure);
  } else {
    // Exact equality is intended: every expected value is itself a representable Single, so no
    // tolerance could hide a one-ulp error.
    EXPECT_EQ(s(c.input).toDouble(), c.expected);
  }
}

// Worked ties: 1 + 2^-24 is half an ulp above 1, whose last kept bit is even, so it stays 1.0. 1 +
// 3*2^-24 lies between 1 + 2^-23 (odd) and 1 + 2^-22 (even) and goes up. kMax has an odd last bit,
// so kMax + 2^102 rounds up to 2^127 and overflows. NaN and infinity are expected to report
// kOverflow too.
INSTANTIATE_TEST_SUITE_P(
    Table, FromDouble,
    ::testing::Values(RoundCase{"Tenth", 0.1, 0.100000001490116119384765625},
                      RoundCase{"TieToEvenDown", 1 + 0x1p-24, 1.0},
                      RoundCase{"TieToEvenUp", 1 + 3 * 0x1p-24, 1 + 0x1p-22},
                      RoundCase{"AboveTieRoundsUp", 1 + 0x1p-24 + 0x1p-52, 1 + 0x1p-23},
                      RoundCase{"NegativeTie", -(1 + 0x1p-24), -1.0},
                      RoundCase{"CarryIntoNextBinade", 2 - 0x1p-30, 2.0},
                      RoundCase{"Largest", kMax, kMax},
                      RoundCase{"BelowHalfUlpPastLargest", kMax + 0x1p101, kMax},
                      RoundCase{"TieAtLargestGoesToTwoTo127", kMax + 0x1p102, 0, kOverflow},
                      RoundCase{"TwoTo127", 0x1p127, 0, kOverflow},
                      RoundCase{"NegativeTwoTo127", -0x1p127, 0, kOverflow},
                      RoundCase{"Infinity", INFINITY, 0, kOverflow},
                      RoundCase{"NotANumber", NAN, 0, kOverflow}, RoundCase{"Smallest", kMin, kMin},
                      RoundCase{"RoundsUpToSmallest", kMin*(1 - 0x1p-30), kMin},
                      RoundCase{"HalfSmallestIsZero", kMin / 2, 0.0},
                      RoundCase{"NegativeTinyIsPlusZero", -kMin / 4, 0.0},
                      RoundCase{"DoubleSubnormal", 0x1p-1070, 0.0},
                      RoundCase{"NegativeZero", -0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each route to zero is checked: converting -0, negating +0, exact cancellation, and a product
// (-2^-130) that falls below kMin.
TEST(FromDouble, ZeroIsNeverNegative) {
  EXPECT_FALSE(std::signbit(s(-0.0).toDouble()));
  EXPECT_FALSE(std::signbit((-s(0)).toDouble()));
  EXPECT_FALSE(std::signbit((s(1) - s(1)).toDouble()));
  EXPECT_FALSE(std::signbit((s(-kMin) * s(0.25)).toDouble()));
}

// ---- the four operations -----------------------------------------------

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

// Maps an Op to the Single operator, so the table rows and the sweep share one dispatch.
Single apply(Op op, Single a, Single b) {
  switch (op) {
    case Op::kAdd:
      return a + b;
    case Op::kSubtract:
      return a - b;
    case Op::kMultiply:
      return a * b;
    case Op::kDivide:
      return a / b;
  }
  // Reached only if op holds none of the four enumerators.
  return Single{};
}

struct OpCase {
  const char* name;
  double a;
  Op op;
  double b;
  double expected;
  // Non-zero: the Failure number the operation must raise instead of giving a result.
  int failure = 0;
};

class Arithmetic : public ::testing::TestWithParam<OpCase> {};

TEST_P(Arithmetic, RoundsTheExactResult) {
  const OpCase& c = GetParam();
  if (c.failure != 0) {
    // Operands pass through s first, so the test measures the operation on already rounded
    // Singles, not on the doubles written in the table.
    EXPECT_EQ(failureOf([&] { apply(c.op, s(c.a), s(c.b)); }), c.failure);
  } else {
    EXPECT_EQ(apply(c.op, s(c.a), s(c.b)).toDouble(), c.expected);
  }
}

// ProductTieToEven worked: (1 + 2^-23) * 1.5 = 1.5 + 2^-23 + 2^-24. The 2^-24 part is exactly half
// an ulp, and the kept 1.5 + 2^-23 ends in an odd bit, so it rounds up to 1.5 + 2 * 2^-23.
// SubtractFarSmallerFromPowerOfTwo: just under 2 the spacing is 2^-23, so 2^-25 is below half of
// it and 2 stays.
INSTANTIATE_TEST_SUITE_P(
    Table, Arithmetic,
    ::testing::Values(
        OpCase{"AddTieToEven", 1, Op::kAdd, 0x1p-24, 1},
        OpCase{"AddTieToEvenUp", 1 + kUlpOfOne, Op::kAdd, 0x1p-24, 1 + 2 * kUlpOfOne},
        OpCase{"AddJustAboveTie", 1, Op::kAdd, 0x1p-24 * (1 + kUlpOfOne), 1 + kUlpOfOne},
        OpCase{"SubtractJustBelowTie", 1 + kUlpOfOne, Op::kSubtract, 0x1p-24 * (1 + kUlpOfOne), 1},
        OpCase{"AddFarSmaller", 1, Op::kAdd, 0x1p-100, 1},
        OpCase{"SubtractFarSmaller", 1, Op::kSubtract, 0x1p-100, 1},
        OpCase{"SubtractFarSmallerFromPowerOfTwo", 2, Op::kSubtract, 0x1p-25, 2},
        OpCase{"Cancellation", 1 + kUlpOfOne, Op::kSubtract, 1, kUlpOfOne},
        OpCase{"SumOverflows", kMax, Op::kAdd, kMax, 0, kOverflow},
        OpCase{"HalfUlpPastLargestOverflows", kMax, Op::kAdd, 0x1p102, 0, kOverflow},
        OpCase{"QuarterUlpPastLargestStays", kMax, Op::kAdd, 0x1p101, kMax},
        OpCase{"ProductNear1E20Overflows", 1e20, Op::kMultiply, 1e20, 0, kOverflow},
        OpCase{"NegativeProductOverflows", -1e20, Op::kMultiply, 1e20, 0, kOverflow},
        OpCase{"ProductTieToEven", 1 + kUlpOfOne, Op::kMultiply, 1 + 0x1p-1, 1.5 + 2 * kUlpOfOne},
        OpCase{"ProductUnderflowsToZero", kMin, Op::kMultiply, 0.5, 0},
        OpCase{"ProductRoundsUpToSmallest", 0x1p-64 * (1 + kUlpOfOne), Op::kMultiply,
               0x1p-64 * (1 - 0x1p-24), kMin},
        OpCase{"QuotientUnderflowsToZero", kMin, Op::kDivide, 4, 0},
        OpCase{"QuotientOverflows", 1e38, Op::kDivide, 0.5, 0, kOverflow},
        OpCase{"SevenTwoOverSeven", 72, Op::kDivide, 7, 10.28571414947509765625},
        OpCase{"DivideByZero", 1, Op::kDivide, 0, 0, kDivisionByZero},
        OpCase{"ZeroOverZero", 0, Op::kDivide, 0, 0, kDivisionByZero},
        OpCase{"NegativeOverZero", -5, Op::kDivide, 0, 0, kDivisionByZero}),
    [](const auto& info) { return std::string(info.param.name); });

// Two doubles that round to the same Single compare equal, so the 0.1 pair is equal though the
// inputs differ.
TEST(Arithmetic, ComparesByValue) {
  EXPECT_LT(s(-1), s(0));
  EXPECT_LT(s(1), s(1 + kUlpOfOne));
  EXPECT_EQ(s(0.1), s(0.1000000001));
  EXPECT_GT(s(kMax), s(1e38));
  EXPECT_EQ((-s(2.5)).toDouble(), -2.5);
}

// ---- sweep against exact integer arithmetic ----------------------------

// A non-negative integer of up to 384 bits.
using Big = std::array<std::uint64_t, 6>;

// Places v in the lowest word.
Big bigOf(std::uint64_t v) {
  return Big{v, 0, 0, 0, 0, 0};
}

// Moves each set bit i to i + n, one bit at a time; bits that would reach bit 384 or beyond are
// dropped. Callers pass n >= 0.
Big shiftedLeft(Big v, int n) {
  Big out{};
  for (int i = 0; i < 6 * 64; ++i) {
    int j = i + n;
    if (j < 6 * 64 && ((v[i / 64] >> (i % 64)) & 1)) out[j / 64] |= std::uint64_t{1} << (j % 64);
  }
  return out;
}

// Unsigned comparison from the most significant word down; equal values give false.
bool less(const Big& a, const Big& b) {
  for (int i = 5; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  return false;
}

// Word-wise addition. A word carries out if either adding b[i] or adding the incoming carry wraps,
// and at most one of the two can. A carry out of the top word is dropped.
Big plus(const Big& a, const Big& b) {
  Big out{};
  unsigned carry = 0;
  for (int i = 0; i < 6; ++i) {
    std::uint64_t sum = a[i] + b[i];
    unsigned c1 = sum < a[i];
    out[i] = sum + carry;
    carry = c1 | (out[i] < sum);
  }
  return out;
}

Big minus(const Big& a, const Big& b) {  // a >= b
  Big out{};
  unsigned borrow = 0;
  for (int i = 0; i < 6; ++i) {
    // The borrow rule mirrors plus: a borrow is set if a[i] < b[i] or if subtracting the incoming
    // borrow wraps d.
    std::uint64_t d = a[i] - b[i];
    unsigned b1 = a[i] < b[i];
    out[i] = d - borrow;
    borrow = b1 | (d < borrow);
  }
  return out;
}

// Bit i is counted from the least significant end; i must be in [0, 384).
bool bit(const Big& v, int i) {
  return (v[i / 64] >> (i % 64)) & 1;
}

// An exact result: (negative ? -1 : 1) * magnitude * 2^exponent.
struct Exact {
  bool negative;
  Big magnitude;
  // Power of two that scales magnitude; it can be negative.
  int exponent;
};

// The exact result rounded to 24 bits, ties to even, then the range rules:
// nullopt for overflow.
std::optional<double> roundExact(const Exact& x) {
  // Finds the highest set bit; -1 means the magnitude is zero.
  int top = -1;
  for (int i = 6 * 64 - 1; i >= 0; --i) {
    if (bit(x.magnitude, i)) {
      top = i;
      break;
    }
  }
  // Zero gives +0 whatever negative says, which is how exact cancellation stays positive.
  if (top < 0) return 0.0;
  // When the magnitude has fewer than 24 bits, low is negative. The i >= 0 test then pads kept
  // with zero bits, and there is no guard or sticky bit.
  int low = top - 23;  // lowest kept bit
  std::uint64_t kept = 0;
  for (int i = top; i >= low; --i) kept = kept * 2 + (i >= 0 && bit(x.magnitude, i));
  bool guard = low - 1 >= 0 && bit(x.magnitude, low - 1);
  bool sticky = false;
  for (int i = low - 2; i >= 0; --i) sticky = sticky || bit(x.magnitude, i);
  // Ties to even: add one when the guard bit is set and either something below it is set or kept
  // is odd. Example: 2^24 + 1 at exponent -24 (that is, 1 + 2^-24) gives top 24, low 1, kept 2^23,
  // guard 1, no sticky. kept is even, so it stays 1.0. kept can reach 2^24; ldexp absorbs that
  // carry into the next binade.
  if (guard && (sticky || (kept & 1))) ++kept;
  double value = std::ldexp(static_cast<double>(kept), low + x.exponent);
  // The range rules come after rounding, so a value rounded up to 2^127 overflows and one rounded
  // up to kMin survives.
  if (value >= 0x1p127) return std::nullopt;
  // Returned before the sign is applied, so an underflow is +0.
  if (value < kMin) return 0.0;
  return x.negative ? -value : value;
}

struct Parts {
  bool negative;
  std::uint64_t m;  // 0 or [2^23, 2^24)
  int e;
};

// Splits x into a 24-bit integer significand and an exponent with x = ±m * 2^e. Example: 1.0 gives
// frexp 0.5 and 1, so m = 2^23 and e = -23.
Parts partsOf(Single x) {
  double v = x.toDouble();
  if (v == 0) return {false, 0, 0};
  int e = 0;
  double f = std::frexp(std::fabs(v), &e);
  return {v < 0, static_cast<std::uint64_t>(std::ldexp(f, 24)), e - 24};
}

Exact exactSum(Parts a, Parts b) {
  // A zero operand takes the other operand's exponent, so it does not widen the alignment.
  if (a.m == 0) a.e = b.e;
  if (b.m == 0) b.e = a.e;
  // Aligning to the smaller exponent keeps the sum exact. Exponents run from -151 to 103, so
  // shifts are at most 254 and the value at most 278 bits, inside 384.
  int e = std::min(a.e, b.e);
  Big ma = shiftedLeft(bigOf(a.m), a.e - e);
  Big mb = shiftedLeft(bigOf(b.m), b.e - e);
  // With unlike signs, the smaller magnitude is subtracted from the larger and the result takes
  // the larger one's sign. Equal magnitudes give zero, which roundExact returns as +0.
  if (a.negative == b.negative) return {a.negative, plus(ma, mb), e};
  if (less(ma, mb)) return {b.negative, minus(mb, ma), e};
  return {a.negative, minus(ma, mb), e};
}

Exact exactProduct(Parts a, Parts b) {
  // Two 24-bit significands multiply to under 2^48, so one word holds the exact product.
  return {a.negative != b.negative, bigOf(a.m * b.m), a.e + b.e};
}

// The quotient to 64 more bits, with a sticky bit for a non-zero remainder:
// a.m * 2^64 / b.m by long division in 32-bit steps (both below 2^24).
Exact exactQuotient(Parts a, Parts b) {
  // For non-zero operands both significands are in [2^23, 2^24), so high is 0 or 1. Each remainder
  // stays below b.m, so rest << 32 stays below 2^56 and each 32-bit quotient digit fits.
  std::uint64_t high = a.m / b.m;
  std::uint64_t rest = a.m % b.m;
  std::uint64_t middle = (rest << 32) / b.m;
  rest = (rest << 32) % b.m;
  std::uint64_t low = (rest << 32) / b.m;
  bool sticky = (rest << 32) % b.m != 0;
  std::uint64_t q = (middle << 32) | low;  // the quotient is high * 2^64 + q
  Big mag{};
  // Shifting left by one leaves room for the sticky bit at bit 0. With at least 64 quotient bits
  // above it, the sticky bit always lies below the guard bit. The exponent takes -64 for the extra
  // quotient bits and -1 for this shift.
  mag[0] = (q << 1) | (sticky ? 1 : 0);
  mag[1] = (high << 1) | (q >> 63);
  return {a.negative != b.negative, mag, a.e - b.e - 65};
}

std::optional<double> reference(Op op, Single a, Single b) {
  Parts pa = partsOf(a);
  Parts pb = partsOf(b);
  switch (op) {
    case Op::kAdd:
      return roundExact(exactSum(pa, pb));
    case Op::kSubtract:
      // Subtraction is addition with b's sign flipped.
      pb.negative = !pb.negative;
      return roundExact(exactSum(pa, pb));
    case Op::kMultiply:
      return roundExact(exactProduct(pa, pb));
    case Op::kDivide:
      return roundExact(exactQuotient(pa, pb));
  }
  // Reached only if op holds none of the four enumerators.
  return std::nullopt;
}

// Random Singles over every binade and both signs, with a share of values
// at the range ends and with few significant bits (to make ties).
class SingleSource {
 public:
  Single next() {
    // Kind 0 (one in ten) puts the exponent within nine binades of either end. Kind 1 clears the
    // low 12 bits. Kind 2 makes a significand of 2^24 - 1 minus 0 to 3.
    int kind = pick(0, 9);
    int e = pick(-128, 126);
    if (kind == 0) e = pick(0, 1) ? pick(-128, -120) : pick(118, 126);
    // The top bit is forced, so m is a full 24-bit significand in [2^23, 2^24).
    std::uint64_t m = (std::uint64_t{1} << 23) | (generator_() & 0x7fffff);
    if (kind == 1) m &= ~std::uint64_t{0xfff};  // short significands: exact ties
    if (kind == 2) m = (std::uint64_t{1} << 24) - 1 - pick(0, 3);
    // m * 2^(e-23) lies in [2^e, 2^(e+1)). With e in [-128, 126], every value is a Single in
    // range, so fromDouble does not round.
    double v = std::ldexp(static_cast<double>(m), e - 23);
    return Single::fromDouble(pick(0, 1) ? -v : v);
  }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator_); }

 private:
  // Fixed seed: the sweep sees the same values on every run.
  std::mt19937_64 generator_{20240611};
};

// A second operand: random, or a near neighbour of a (cancellation), or of
// an exponent close to a's (ties and long alignments).
Single partnerOf(Single a, SingleSource& source) {
  Single b = source.next();
  // A rescaled value can overflow; the Failure is swallowed and the plain random b is used
  // instead. A value rescaled below kMin comes back as zero, which the sweep handles for division.
  try {
    if (source.pick(0, 7) == 0) {
      // Scales a by 1 + k * 2^-23 with k in [-40, 40]: a near neighbour, so subtraction cancels
      // most of the bits.
      return Single::fromDouble(a.toDouble() * (1 + source.pick(-40, 40) * 0x1p-23));
    }
    if (source.pick(0, 3) == 0) {
      // Rescales b so its exponent is 0 to 30 below a's, giving long alignment shifts and ties in
      // sums.
      int shift = std::ilogb(a.toDouble()) - std::ilogb(b.toDouble()) - source.pick(0, 30);
      return Single::fromDouble(std::ldexp(b.toDouble(), shift));
    }
  } catch (const Failure&) {
  }
  return b;
}

TEST(ArithmeticSweep, MatchesExactRoundingOverTheWholeRange) {
  SingleSource source;
  constexpr std::array kOps = {Op::kAdd, Op::kSubtract, Op::kMultiply, Op::kDivide};
  constexpr std::array kOpNames = {"+", "-", "*", "/"};
  int mismatches = 0;
  // Stops after five mismatches, so a broken operation does not flood the log.
  for (int i = 0; i < 60000 && mismatches < 5; ++i) {
    Single a = source.next();
    Single b = partnerOf(a, source);
    for (std::size_t k = 0; k < kOps.size(); ++k) {
      // A zero b arises only from partnerOf's rescaling. Division by it must raise kDivisionByZero
      // and has no reference value.
      if (kOps[k] == Op::kDivide && b.toDouble() == 0) {
        EXPECT_EQ(failureOf([&] { a / b; }), kDivisionByZero);
        continue;
      }
      std::optional<double> expected = reference(kOps[k], a, b);
      std::optional<double> actual;
      try {
        // An operation that raises a Failure leaves actual empty, which matches the nullopt that
        // reference gives for overflow.
        actual = apply(kOps[k], a, b).toDouble();
      } catch (const Failure&) {
      }
      if (actual != expected) {
        ++mismatches;
        // Hex floats print the operands exactly; an empty side prints as NaN.
        ADD_FAILURE() << std::hexfloat << a.toDouble() << ' ' << kOpNames[k] << ' ' << b.toDouble()
                      << ": got " << (actual ? *actual : NAN) << ", exact "
                      << (expected ? *expected : NAN);
      }
    }
  }
}

}  // namespace
}  // namespace console
