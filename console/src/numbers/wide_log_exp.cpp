#include "numbers/wide_log_exp.hpp"

#include <cmath>

namespace console {
namespace {

constexpr Quad kNegligible = 0x1p-120;
constexpr int kExpHalvings = 10;  // e^t = (e^(t / 2^10))^(2^10)

Quad power2(int n) {
  return static_cast<Quad>(std::ldexp(1.0, n));
}

// 2 atanh z = ln((1 + z) / (1 - z)), by its series; |z| well below 1.
Quad twiceAtanh(Quad z) {
  Quad square = z * z;
  Quad term = z;
  Quad sum = 0;
  for (int k = 1; term > kNegligible || term < -kNegligible; k += 2) {
    sum += term / k;
    term *= square;
  }
  return 2 * sum;
}

Quad ln2() {
  static const Quad value = twiceAtanh(Quad{1} / 3);
  return value;
}

}  // namespace

Quad quadLog(double x) {
  int exponent = 0;
  Quad m = 2 * static_cast<Quad>(std::frexp(x, &exponent));  // [1, 2)
  --exponent;
  if (m > static_cast<Quad>(1.4142135623730951)) {  // keep m near 1
    m /= 2;
    ++exponent;
  }
  return exponent * ln2() + twiceAtanh((m - 1) / (m + 1));
}

Quad quadExp(double t) {
  auto whole = static_cast<int>(std::nearbyint(t / 0.6931471805599453));
  Quad r = (static_cast<Quad>(t) - whole * ln2()) / power2(kExpHalvings);
  Quad sum = 1;
  Quad term = 1;
  for (int n = 1; term > kNegligible || term < -kNegligible; ++n) {
    term = term * r / n;
    sum += term;
  }
  for (int i = 0; i < kExpHalvings; ++i) sum *= sum;
  return sum * power2(whole);
}

}  // namespace console
