#include "numbers/wide_log_exp.hpp"

#include <cmath>

namespace console {
namespace {

constexpr double kNegligible = 0x1p-120;
constexpr int kExpHalvings = 4;  // e^t = (e^(t / 2^4))^(2^4)

bool significant(DoubleDouble term) {
  return std::fabs(term.hi) > kNegligible;
}

// 2 atanh z = ln((1 + z) / (1 - z)), by its series; |z| well below 1.
DoubleDouble twiceAtanh(DoubleDouble z) {
  DoubleDouble square = z * z;
  DoubleDouble term = z;
  DoubleDouble sum;
  for (int k = 1; significant(term); k += 2) {
    sum = sum + term / DoubleDouble{static_cast<double>(k)};
    term = term * square;
  }
  return sum + sum;
}

DoubleDouble ln2() {
  static const DoubleDouble value = twiceAtanh(DoubleDouble{1.0} / DoubleDouble{3.0});
  return value;
}

}  // namespace

DoubleDouble wideLog(double x) {
  int exponent = 0;
  double m = 2 * std::frexp(x, &exponent);  // [1, 2)
  --exponent;
  if (m > 1.4142135623730951) {  // keep m near 1
    m /= 2;
    ++exponent;
  }
  // m - 1 is exact for m in [1/2, 2]; m + 1 is exact as a sum of two.
  DoubleDouble z = DoubleDouble{m - 1} / double_double_detail::twoSum(m, 1.0);
  return DoubleDouble{static_cast<double>(exponent)} * ln2() + twiceAtanh(z);
}

DoubleDouble wideExp(double t) {
  auto whole = static_cast<int>(std::nearbyint(t / 0.6931471805599453));
  DoubleDouble r =
      scaled(DoubleDouble{t} - DoubleDouble{static_cast<double>(whole)} * ln2(), -kExpHalvings);
  DoubleDouble sum{1.0};
  DoubleDouble term{1.0};
  for (int n = 1; significant(term); ++n) {
    term = term * r / DoubleDouble{static_cast<double>(n)};
    sum = sum + term;
  }
  for (int i = 0; i < kExpHalvings; ++i) sum = sum * sum;
  return scaled(sum, whole);
}

}  // namespace console
