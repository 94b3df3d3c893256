#include <cmath>
#include <optional>

#include "console/failure.hpp"
#include "console/single_math.hpp"
#include "numbers/wide_log_exp.hpp"

namespace console {
namespace {

// The long double library functions err by a unit or two in their last
// (64th) bit; the margin allows for far more. The quad series err by about
// 2^-100.
constexpr long double kLongMargin = 0x1p-56L;
constexpr Quad kQuadMargin = 0x1p-95;
constexpr double kExpAbove = 89.0;   // e^89 > 2^127
constexpr double kExpBelow = -90.0;  // e^-90 < 2^-129

// v rounded to a 24-bit significand, to nearest, ties to even (no range).
template <class Real>
double roundTo24(Real v) {
  if (v == 0) return 0.0;
  bool negative = v < 0;
  if (negative) v = -v;
  int exponent = 0;
  std::frexp(static_cast<double>(v), &exponent);
  Real scaled = v * static_cast<Real>(std::ldexp(1.0, 24 - exponent));
  if (scaled < static_cast<Real>(0x1p23)) {
    scaled *= 2;
    --exponent;
  } else if (scaled >= static_cast<Real>(0x1p24)) {
    scaled /= 2;
    ++exponent;
  }
  auto whole = static_cast<long long>(scaled);  // truncates
  Real fraction = scaled - static_cast<Real>(whole);
  if (fraction > static_cast<Real>(0.5) || (fraction == static_cast<Real>(0.5) && (whole & 1))) {
    ++whole;
  }
  double magnitude = std::ldexp(static_cast<double>(whole), exponent - 24);
  return negative ? -magnitude : magnitude;
}

// The rounding of r to 24 bits when every value within r's error bound
// rounds the same way.
template <class Real>
std::optional<double> settled(Real r, Real margin) {
  Real spread = (r < 0 ? -r : r) * margin;
  double low = roundTo24(r - spread);
  double high = roundTo24(r + spread);
  if (low == high) return low;
  return std::nullopt;
}

template <class Long, class Wide>
Single correctlyRounded(Long longResult, Wide wideResult) {
  if (auto rounded = settled<long double>(longResult(), kLongMargin)) {
    return Single::fromDouble(*rounded);
  }
  Quad wide = wideResult();
  // An exact half-way result is impossible here (e^q and ln q are
  // irrational for rational q other than 0 and 1), so the quad rounding is
  // settled as far as its accuracy reaches.
  return Single::fromDouble(settled(wide, kQuadMargin).value_or(roundTo24(wide)));
}

}  // namespace

Single naturalLog(Single x) {
  double v = x.toDouble();
  if (v <= 0.0) throw illegalFunctionCall();
  return correctlyRounded([v] { return std::log(static_cast<long double>(v)); },
                          [v] { return quadLog(v); });
}

Single exponential(Single x) {
  double t = x.toDouble();
  if (t > kExpAbove) throw overflow();
  if (t < kExpBelow) return Single{};
  return correctlyRounded([t] { return std::exp(static_cast<long double>(t)); },
                          [t] { return quadExp(t); });
}

}  // namespace console
