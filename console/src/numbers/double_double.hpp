#pragma once
// DoubleDouble: an unevaluated sum hi + lo of two doubles with |lo| at most
// half an ulp of hi, about 106 significant bits, from exact double
// operations alone (the error-free sum and, through fma, product).
#include <cfloat>
#include <cmath>
#include <limits>

// The error-free sum and product need each double operation rounded to the
// 53 bits of a double, to nearest; anything else gives other digits.
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53 &&
                  std::numeric_limits<double>::round_style == std::round_to_nearest,
              "the numbers need IEEE doubles rounded to nearest");
#if defined(__FAST_MATH__)
#error "the numbers need exact double rounding: build without -ffast-math"
#endif
// 0 and 1: doubles are evaluated as doubles; 2: in a wider format (x87),
// which rounded() below undoes; any other value is unknown precision.
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD < 0 || FLT_EVAL_METHOD > 2
#error "double expressions are evaluated in an unknown precision"
#endif

namespace console {

struct DoubleDouble {
  double hi = 0.0;
  double lo = 0.0;
};

namespace double_double_detail {

// x rounded to a double. Where double expressions are kept in a wider
// register format (FLT_EVAL_METHOD 2: x87), a store to memory rounds them;
// elsewhere x is a double already and this is nothing.
inline double rounded(double x) {
#if FLT_EVAL_METHOD == 2
  volatile double store = x;
  return store;
#else
  return x;
#endif
}

// a + b exactly. (Where the sum is rounded twice, first to the wider
// format, the error term is itself rounded in rare ties: still within
// 2^-105 of a + b.)
inline DoubleDouble twoSum(double a, double b) {
  a = rounded(a);
  b = rounded(b);
  double s = rounded(a + b);
  double bb = rounded(s - a);
  return {s, rounded((a - (s - bb)) + (b - bb))};
}
// a + b exactly when |a| >= |b|.
inline DoubleDouble quickTwoSum(double a, double b) {
  a = rounded(a);
  b = rounded(b);
  double s = rounded(a + b);
  return {s, rounded(b - (s - a))};
}
// a * b exactly.
inline DoubleDouble twoProduct(double a, double b) {
  a = rounded(a);
  b = rounded(b);
  double p = rounded(a * b);
  return {p, std::fma(a, b, -p)};
}

}  // namespace double_double_detail

inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  using namespace double_double_detail;
  DoubleDouble s = twoSum(a.hi, b.hi);
  DoubleDouble t = twoSum(a.lo, b.lo);
  s = quickTwoSum(s.hi, s.lo + t.hi);
  return quickTwoSum(s.hi, s.lo + t.lo);
}
inline DoubleDouble operator-(DoubleDouble a) {
  return {-a.hi, -a.lo};
}
inline DoubleDouble operator-(DoubleDouble a, DoubleDouble b) {
  return a + -b;
}
inline DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
  using namespace double_double_detail;
  DoubleDouble p = twoProduct(a.hi, b.hi);
  double cross = a.hi * b.lo;
  cross += a.lo * b.hi;
  return quickTwoSum(p.hi, p.lo + cross);
}
inline DoubleDouble operator/(DoubleDouble a, DoubleDouble b) {
  using namespace double_double_detail;
  double q1 = a.hi / b.hi;
  DoubleDouble r = a - DoubleDouble{q1} * b;
  double q2 = r.hi / b.hi;
  r = r - DoubleDouble{q2} * b;
  double q3 = r.hi / b.hi;
  return quickTwoSum(q1, q2) + DoubleDouble{q3};
}
// a * 2^n exactly (no overflow or subnormal on the way).
inline DoubleDouble scaled(DoubleDouble a, int n) {
  return {std::ldexp(a.hi, n), std::ldexp(a.lo, n)};
}

}  // namespace console
