#pragma once
// DoubleDouble: an unevaluated sum hi + lo of two doubles with |lo| at most
// half an ulp of hi, about 106 significant bits, from exact double
// operations alone (the error-free sum and, through fma, product).
#include <cmath>

namespace console {

struct DoubleDouble {
  double hi = 0.0;
  double lo = 0.0;
};

namespace double_double_detail {

// a + b exactly.
inline DoubleDouble twoSum(double a, double b) {
  double s = a + b;
  double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}
// a + b exactly when |a| >= |b|.
inline DoubleDouble quickTwoSum(double a, double b) {
  double s = a + b;
  return {s, b - (s - a)};
}
// a * b exactly.
inline DoubleDouble twoProduct(double a, double b) {
  double p = a * b;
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
