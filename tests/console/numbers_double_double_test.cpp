// The error-free sum and product give the exact error of a double
// operation, also where the compiler keeps doubles in a wider format, and
// the double-double series reach their stated accuracy.
#include <gtest/gtest.h>

#include <cmath>

#include "numbers/double_double.hpp"
#include "numbers/wide_log_exp.hpp"

namespace console {
namespace {

using double_double_detail::quickTwoSum;
using double_double_detail::twoProduct;
using double_double_detail::twoSum;

struct Exact {
  double a;
  double b;
  double hi;
  double lo;
};

// Arguments read through volatile, so nothing is folded at compile time.
template <class Operation>
DoubleDouble atRunTime(Operation operation, double a, double b) {
  volatile double va = a;
  volatile double vb = b;
  return operation(va, vb);
}

// Each sum's error fits in the 64 bits of an x87 register, where it is lost
// unless the sum is rounded to a double first.
TEST(DoubleDouble, SumsGiveTheExactError) {
  const Exact cases[] = {
      {1.0, 0x1p-60, 1.0, 0x1p-60},
      {1.0, 0x1p-53, 1.0, 0x1p-53},  // a tie, to even
      {0x1p53, 1.5, 0x1p53 + 2, -0.5},
      {-1.0, -0x1.8p-54, -1.0, -0x1.8p-54},
      {0x1.fffffffffffffp0, 0x1p-53, 2.0, -0x1p-53},  // a tie, to even
  };
  for (const Exact& c : cases) {
    for (auto sum : {twoSum, quickTwoSum}) {
      DoubleDouble s = atRunTime(sum, c.a, c.b);
      EXPECT_EQ(s.hi, c.hi) << std::hexfloat << c.a << " + " << c.b;
      EXPECT_EQ(s.lo, c.lo) << std::hexfloat << c.a << " + " << c.b;
    }
    DoubleDouble s = atRunTime(twoSum, c.b, c.a);  // either order
    EXPECT_EQ(s.hi, c.hi);
    EXPECT_EQ(s.lo, c.lo);
  }
}

TEST(DoubleDouble, ProductGivesTheExactError) {
  const Exact cases[] = {
      {1.0 + 0x1p-30, 1.0 + 0x1p-30, 1.0 + 0x1p-29, 0x1p-60},
      {1.0 + 0x1p-52, 1.0 - 0x1p-53, 1.0, 0x1.ffffffffffffep-54},
      {3.0, 1.0 + 0x1p-52, 3.0 + 0x1p-50, -0x1p-52},  // a tie, to even
  };
  for (const Exact& c : cases) {
    DoubleDouble p = atRunTime(twoProduct, c.a, c.b);
    EXPECT_EQ(p.hi, c.hi) << std::hexfloat << c.a << " * " << c.b;
    EXPECT_EQ(p.lo, c.lo) << std::hexfloat << c.a << " * " << c.b;
  }
}

// ln 2 and e to double-double precision (the double nearest each, and the
// double nearest the rest).
TEST(DoubleDouble, SeriesReachTheirAccuracy) {
  DoubleDouble ln2 = wideLog(2.0);
  EXPECT_EQ(ln2.hi, 0x1.62e42fefa39efp-1);
  EXPECT_NEAR(ln2.lo, 0x1.abc9e3b39803fp-56, 0x1p-100);
  DoubleDouble e = wideExp(1.0);
  EXPECT_EQ(e.hi, 0x1.5bf0a8b145769p+1);
  EXPECT_NEAR(e.lo, 0x1.4d57ee2b1013ap-53, 0x1p-96);
}

}  // namespace
}  // namespace console
