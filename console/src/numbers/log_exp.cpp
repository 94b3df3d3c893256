#include <cmath>
#include <cstdint>
#include <optional>

#include "console/bit_copy.hpp"
#include "console/failure.hpp"
#include "console/single_math.hpp"
#include "numbers/round_to_single.hpp"
#include "numbers/wide_log_exp.hpp"

namespace console {
namespace {

// The double library functions err by about one unit in their last (53rd)
// bit; the margin allows for a few hundred. The double-double series err
// by about 2^-98.
constexpr double kDoubleMargin = 0x1p-45;
constexpr double kWideMargin = 0x1p-90;
constexpr double kExpAbove = 89.0;   // e^89 > 2^127
constexpr double kExpBelow = -90.0;  // e^-90 < 2^-129

// hi + lo rounded to a 24-bit significand, to nearest, ties to even (no
// range): hi decides unless it lies exactly half-way, where lo's sign does.
double roundTo24(DoubleDouble v) {
  auto bits = bitCopy<std::uint64_t>(v.hi);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDroppedBits - 1);
  if ((bits & kDroppedMask) != kHalf || v.lo == 0.0) return roundTo24Bits(v.hi);
  bits &= ~kDroppedMask;
  if ((v.lo > 0.0) == (v.hi > 0.0)) bits += kDroppedMask + 1;  // away from zero
  return bitCopy<double>(bits);
}

// The rounding of r to 24 bits when every value within r's error bound
// rounds the same way.
std::optional<double> settled(DoubleDouble r, double margin) {
  double spread = std::fabs(r.hi) * margin;
  double low = roundTo24(r - DoubleDouble{spread});
  double high = roundTo24(r + DoubleDouble{spread});
  if (low == high) return low;
  return std::nullopt;
}

template <class Quick, class Wide>
Single correctlyRounded(Quick quickResult, Wide wideResult) {
  if (auto rounded = settled(DoubleDouble{quickResult()}, kDoubleMargin)) {
    return Single::fromDouble(*rounded);
  }
  DoubleDouble wide = wideResult();
  // An exact half-way result is impossible here (e^q and ln q are
  // irrational for rational q other than 0 and 1), so the double-double
  // rounding is settled as far as its accuracy reaches.
  return Single::fromDouble(settled(wide, kWideMargin).value_or(roundTo24(wide)));
}

}  // namespace

Single naturalLog(Single x) {
  double v = x.toDouble();
  if (v <= 0.0) throw illegalFunctionCall();
  return correctlyRounded([v] { return std::log(v); }, [v] { return wideLog(v); });
}

Single exponential(Single x) {
  double t = x.toDouble();
  if (t > kExpAbove) throw overflow();
  if (t < kExpBelow) return Single{};
  return correctlyRounded([t] { return std::exp(t); }, [t] { return wideExp(t); });
}

}  // namespace console
