// Writes the numbers golden table to standard output:
//   numbers_golden > tests/console/golden/numbers.txt
// The cases: number text over every binade and near the seven-digit
// rounding points, text to number for awkward texts (double half-way
// points, long digit strings, range edges), whole-number conversion, the
// four operations, percent reading, and ln, exp and power including the
// inputs whose results lie nearest a rounding point of a Single, and every
// Single argument found whose exact ln or exp lies within 2^-22 of a Single's
// spacing from a half-way point. Inputs come from a fixed generator or a
// full scan, so a run gives the same table every time.
#include "numbers_golden.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "exact_log_exp.hpp"

namespace {

using console::Single;

// splitmix64: the same sequence on every platform and library.
class Random {
 public:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  int between(int low, int high) {
    return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
  }
  std::uint32_t significand() { return static_cast<std::uint32_t>(0x800000 | (next() & 0x7fffff)); }
  // A Single of 24-bit significand in the binade [2^e, 2^(e+1)).
  double single(int e) { return std::ldexp(significand(), e - 23); }

 private:
  std::uint64_t state_ = 20240611;
};

Random rng;

void line(const std::string& kind, const std::string& input) {
  std::cout << kind << ' ' << *golden::goldenResult(kind, input) << ' ' << input << '\n';
}
void single(const std::string& kind, double x) {
  line(kind, golden::hexBits(Single::fromDouble(x)));
}
void pair(const std::string& kind, double a, double b) {
  line(kind, golden::hexBits(Single::fromDouble(a)) + ' ' + golden::hexBits(Single::fromDouble(b)));
}
double nextSingle(double x, int steps) {
  return x + steps * std::ldexp(1.0, std::ilogb(x) - 23);
}

// ---- exact decimals ----------------------------------------------------

// Decimal digits, most significant first, times a small factor.
void multiply(std::string& digits, int factor) {
  int carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    int d = (*it - '0') * factor + carry;
    *it = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  std::string head;
  for (; carry != 0; carry /= 10) head.insert(head.begin(), static_cast<char>('0' + carry % 10));
  digits.insert(0, head);
}

// The exact decimal digits D and scale q with n * 2^p = D * 10^q.
std::pair<std::string, int> exactDecimal(std::uint64_t n, int p) {
  std::string digits = std::to_string(n);
  if (p >= 0) {
    for (int i = 0; i < p; ++i) multiply(digits, 2);
    return {digits, 0};
  }
  for (int i = 0; i < -p; ++i) multiply(digits, 5);
  return {digits, p};
}

std::string decimalText(const std::string& digits, int scale) {
  return digits + "E" + std::to_string(scale);
}

// ---- number text -------------------------------------------------------

void numberTextCases() {
  for (int e = -128; e <= 126; ++e) {
    single("text", std::ldexp(1.0, e));
    single("text", std::ldexp(0xffffff, e - 23));
    for (int i = 0; i < 4; ++i) single("text", (i % 2 ? -1 : 1) * rng.single(e));
  }
  single("text", 0.0);
  // Singles at and beside the seven-digit half-way points and powers of ten.
  for (int i = 0; i < 600; ++i) {
    int k = rng.between(-38, 37);
    double half = (rng.between(1000000, 9999999) * 10 + 5) * std::pow(10.0, k - 8);
    if (half >= 0x1p127 || half < 0x1p-127) continue;
    double nearest = Single::fromDouble(half).toDouble();
    for (int step = -1; step <= 1; ++step) single("text", nextSingle(nearest, step));
  }
  for (int k = -38; k <= 38; ++k) {
    double power = std::pow(10.0, k);
    if (power >= 0x1p127) continue;
    double nearest = Single::fromDouble(power).toDouble();
    for (int step = -2; step <= 2; ++step) single("text", nextSingle(nearest, step));
  }
  // IEEE singles: every exponent field, subnormals, infinity, NaN.
  auto floatLine = [](std::uint32_t bits) {
    line("ftext", golden::hexBits(std::bit_cast<float>(bits)));
  };
  for (std::uint32_t field = 0; field <= 255; ++field) {
    floatLine(field << 23);
    floatLine((field << 23) | 0x7fffff);
    floatLine((field << 23) | (rng.significand() & 0x7fffff));
    floatLine(0x80000000u | (field << 23) | (rng.significand() & 0x7fffff));
  }
  for (int i = 0; i < 24; ++i) floatLine(1u << i);
  for (int i = 0; i <= 100; i += 7) floatLine(std::bit_cast<std::uint32_t>(static_cast<float>(i)));
}

// ---- text to number ----------------------------------------------------

void read(const std::string& text) {
  line("read", golden::escaped(text));
}

void textToNumberCases() {
  const char* fixed[] = {
      "",
      " ",
      ".",
      "-",
      "+",
      "-.",
      "abc",
      "E5",
      "1.2.3",
      "12e",
      "12e+",
      "12e-x",
      "1 2 3 . 4 5",
      " -  1\t2\n.5 e + 3",
      "0",
      "-0",
      "000.000",
      "0e999999999999999",
      "0.0e-99999",
      "1e38",
      "1e39",
      "9.9999999e38",
      "-1e39",
      "1E-38",
      "1e-39",
      "1e-45",
      "1D10",
      "1d-10",
      "2.5e+0",
      "1e999999999999999999999",
      "1e-999999999999999999999",
      "123456789012345678901234567890",
      ".000000000000000000000000000000000000000001",
      "1.7014118346046923e38",
      "1.7014118346046922e38",
      "170141183460469231731687303715884105728",
      "170141183460469231731687303715884105727",
      "2.9387358770557188e-39",
      "2.9387358770557187e-39",
      "0.1",
      "0.2",
      "0.3",
      "1.1",
      "3.14159265358979323846264338327950288",
      "9007199254740993",
      "9007199254740992.5",
      "9007199254740993.0000000000000000001",
      "4503599627370497.5",
      "8.98846567431158e307",
      "12345.678e-3",
      "+7",
      "7-",
      "1e+-5",
  };
  for (const char* text : fixed) read(text);
  // Half-way points between neighbouring doubles, exactly, just below and
  // just above (a 1 at the 900th digit), across the range.
  for (int i = 0; i < 150; ++i) {
    int e = i < 10 ? (i < 5 ? 126 : -128) : rng.between(-128, 126);
    double d =
        std::ldexp(static_cast<double>((1ull << 52) | (rng.next() & ((1ull << 52) - 1))), e - 52);
    if (i % 10 == 1)
      d = std::ldexp(static_cast<double>((1ull << 53) - 1), e - 52);  // top of binade
    int exponent = 0;
    std::frexp(d, &exponent);
    auto sig = static_cast<std::uint64_t>(std::ldexp(d, 53 - exponent));
    auto [digits, scale] = exactDecimal(2 * sig + 1, exponent - 54);
    read(decimalText(digits, scale));
    std::string below = digits;
    for (auto it = below.rbegin(); it != below.rend(); ++it) {  // minus one unit in the last place
      if (*it != '0') {
        --*it;
        break;
      }
      *it = '9';
    }
    read(decimalText(below + std::string(3, '9'), scale - 3));
    std::size_t zeros = i % 5 == 0 ? 900 - std::min<std::size_t>(digits.size(), 899) : 4;
    std::string above = digits + std::string(zeros, '0') + "1";
    read(decimalText(above, scale - static_cast<int>(above.size() - digits.size())));
    if (i % 3 == 0) {
      if (i % 15 == 0)
        read(decimalText(digits + std::string(820, '0'), scale - 820));  // still half
      read("-" + std::string(60, '0') + "." + digits + "E" +
           std::to_string(scale + static_cast<int>(digits.size())));
    }
  }
  // Texts around the range edges 2^127 and 2^-128.
  for (double edge : {0x1p127, 0x1p-128}) {
    for (int step = -2; step <= 2; ++step) {
      double d = edge + step * edge * 0x1p-53;
      int exponent = 0;
      std::frexp(d, &exponent);
      auto sig = static_cast<std::uint64_t>(std::ldexp(d, 53 - exponent));
      auto [digits, scale] = exactDecimal(sig, exponent - 53);
      read(decimalText(digits, scale));
      auto [half, halfScale] = exactDecimal(2 * sig + 1, exponent - 54);
      read(decimalText(half, halfScale));
    }
  }
  // Short decimal texts of all shapes.
  for (int i = 0; i < 500; ++i) {
    std::string text = rng.between(0, 3) == 0 ? "-" : "";
    int count = rng.between(1, i % 5 == 0 ? 40 : 18);
    int point = rng.between(0, count);
    for (int k = 0; k < count; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + rng.between(0, 9));
    }
    if (i % 2) {
      text += i % 4 == 1 ? 'E' : 'd';
      text += std::to_string(rng.between(-50, 40));
    }
    read(text);
  }
}

// ---- arithmetic --------------------------------------------------------

double randomSingle(bool wide) {
  double v = rng.single(wide ? rng.between(-128, 126) : rng.between(-12, 24));
  return rng.between(0, 2) == 0 ? -v : v;
}

void arithmeticCases() {
  for (const char* kind : {"add", "sub", "mul", "div"}) {
    for (int i = 0; i < 200; ++i) pair(kind, randomSingle(i % 2), randomSingle(i % 3 == 0));
    pair(kind, 0x0.ffffffp127, 0x0.ffffffp127);
    pair(kind, 0x1p-128, 0x1p-128);
    pair(kind, 0x1p-128, 0.5);
    pair(kind, 0x0.ffffffp127, 0.0);
    pair(kind, 1.0, 0x1p-24);
    pair(kind, 1.0, -0x1p-25);
    pair(kind, 0x1.000002p0, 0x1.fffffep0);
  }
  for (double v : {0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 32767.0, 32767.49, 32767.5, -32768.0, -32768.5,
                   -32768.49, 32768.0, 1e10, -1e10, 0x1p-128}) {
    single("whole", v);
  }
  for (int i = 0; i < 40; ++i) single("whole", randomSingle(false));
  for (double field : {1.0, 5.0, 12.5, 0.01, 100.0, 7.25, 1e30, -3.0}) {
    line("percent", golden::hexBits(field));
  }
}

// ---- ln, exp, power ----------------------------------------------------

// How near x lies to a rounding point of a Single, in units of its last
// place (0 on a half-way point, 0.5 on a Single).
double nearness(double x) {
  double ulp = std::ldexp(1.0, std::ilogb(x) - 23);
  double fraction = std::fabs(x) / ulp;
  fraction -= std::floor(fraction);
  return std::fabs(fraction - 0.5);
}

struct Candidate {
  double input;
  double nearness;
};

// The inputs, among those given, whose double result lies nearest a
// half-way point of the Singles.
template <class Function>
std::vector<double> hardest(const std::vector<double>& inputs, Function f, std::size_t keep) {
  std::vector<Candidate> all;
  all.reserve(inputs.size());
  for (double x : inputs) all.push_back({x, nearness(f(x))});
  std::size_t n = std::min(keep, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n), all.end(),
                    [](const Candidate& a, const Candidate& b) {
                      return a.nearness != b.nearness ? a.nearness < b.nearness : a.input < b.input;
                    });
  std::vector<double> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back(all[i].input);
  return out;
}

void logExpCases() {
  // ln: every Single in [1, 2) and [2^20, 2^21), and a spread over the range.
  std::vector<double> logInputs;
  for (std::uint32_t m = 0x800001; m <= 0xffffff; ++m) logInputs.push_back(std::ldexp(m, -23));
  for (std::uint32_t m = 0x800000; m <= 0xffffff; m += 3) logInputs.push_back(std::ldexp(m, -3));
  for (int i = 0; i < 4'000'000; ++i) logInputs.push_back(rng.single(rng.between(-128, 126)));
  for (double x : hardest(
           logInputs, [](double x) { return std::log(x); }, 700))
    single("ln", x);
  for (int i = 0; i < 300; ++i) single("ln", rng.single(rng.between(-128, 126)));
  for (double x :
       {0x1p-128, 0x0.ffffffp127, 1.0, 2.0, 0x1.000002p0, 0x1.fffffep-1, 0.5, 10.0, 0.0, -1.0}) {
    single("ln", x);
  }
  // exp: every Single in [1, 2) of both signs, a third of [16, 64), and a
  // spread over the range and near zero.
  std::vector<double> expInputs;
  for (std::uint32_t m = 0x800000; m <= 0xffffff; ++m) {
    expInputs.push_back(std::ldexp(m, -23));
    expInputs.push_back(-std::ldexp(m, -23));
  }
  for (std::uint32_t m = 0x800000; m <= 0xffffff; m += 3) {
    expInputs.push_back(std::ldexp(m, -19));
    expInputs.push_back(-std::ldexp(m, -18));
  }
  for (int i = 0; i < 4'000'000; ++i) {
    double t = rng.single(rng.between(-30, 6));
    if (t < 89.0) expInputs.push_back(rng.between(0, 1) ? t : -t);
  }
  for (double t : hardest(
           expInputs, [](double t) { return std::exp(t); }, 700))
    single("exp", t);
  for (int i = 0; i < 300; ++i) {
    double t = rng.single(rng.between(-40, 6));
    single("exp", rng.between(0, 1) ? std::min(t, 95.0) : -t);
  }
  for (double t : {0.0, 88.72283935546875, 88.7228469848632812, 89.0, 89.5, -87.33654, -88.0, -89.9,
                   -90.0, -90.5, 0x1p-128, -0x1p-128, 0x1p-24, -0x1p-25}) {
    single("exp", t);
  }
  // power: whole, fractional and large exponents, both signs of x.
  for (int i = 0; i < 600; ++i) {
    double x = randomSingle(i % 4 == 0);
    double y = 0;
    switch (i % 6) {
      case 0:
        y = rng.between(-40, 40);
        break;
      case 1:
        y = rng.between(-5, 5) + rng.between(1, 3) * 0.25;
        break;
      case 2:
        y = randomSingle(false) / 1024;
        break;
      case 3:
        y = (rng.between(0, 1) ? 1 : -1) * rng.single(rng.between(16, 30));
        break;
      case 4:
        y = std::ldexp(rng.between(1, 99), -rng.between(0, 6));
        x = std::fabs(x);
        break;
      default:
        y = randomSingle(false);
        break;
    }
    pair("pow", x, y);
  }
  const double special[][2] = {{0, 0},       {0, 2},      {0, -2},      {2, 0},       {2, 127},
                               {2, 128},     {2, -128},   {2, -129},    {-2, 3},      {-2, 0.5},
                               {-2, 65536},  {-2, 65537}, {-2, 0x1p25}, {0.5, 65536}, {1.0001, 1e6},
                               {-1, 0x1p24}, {10, 38},    {10, 39}};
  for (const auto& xy : special) pair("pow", xy[0], xy[1]);
}

// ---- ln and exp near half-way points ------------------------------------

// A scan of the double results keeps the arguments within kScanDistance of
// a half-way point between Singles (in units of their spacing; the double
// library errs by under 2^-28 of it); exact bounds then keep those within
// kKeptDistance and check the numbers code rounds them the exact way.
constexpr double kScanDistance = 0x1p-20;
constexpr double kKeptDistance = 0x1p-22;
constexpr int kDroppedBits = 29;  // a double's significand bits below a Single's

bool nearHalfway(double y) {
  auto bits = std::bit_cast<std::uint64_t>(y);
  auto dropped = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << kDroppedBits) - 1));
  auto distance = static_cast<double>(std::abs(dropped - (std::int64_t{1} << (kDroppedBits - 1))));
  return distance < std::ldexp(kScanDistance, kDroppedBits);
}

void settledLine(const std::string& kind, double x, const exact::Enclosure& value) {
  auto place = exact::placement(value);
  if (!place) {
    std::cerr << kind << ' ' << golden::hexBits(Single::fromDouble(x))
              << ": exact bounds too wide\n";
    std::exit(1);
  }
  if (place->halfwayDistance >= kKeptDistance) return;
  std::string input = golden::hexBits(Single::fromDouble(x));
  std::string wanted = golden::hexBits(Single::fromDouble(place->rounded));
  if (*golden::goldenResult(kind, input) != wanted) {
    std::cerr << kind << ' ' << input << ": the numbers code gives "
              << *golden::goldenResult(kind, input) << ", exactly rounded " << wanted << '\n';
    std::exit(1);
  }
  line(kind, input);
}

// Every Single of the binades [2^low, 2^(high+1)) below `limit`, as
// (24-bit significand, its scale) pairs.
template <class Visit>
void everySingle(int low, int high, double limit, Visit visit) {
  for (int e = low; e <= high; ++e) {
    for (std::uint32_t m = 0x800000; m <= 0xffffff; ++m) {
      double x = std::ldexp(m, e - 23);
      if (x >= limit) break;
      visit(m, e - 23, x);
    }
  }
}

void nearHalfwayCases() {
  // exp: results from 2^-125 to 2^125 and above 1 + 2^-26.
  everySingle(-26, 6, 86.6, [](std::uint32_t m, int scale, double t) {
    for (bool negative : {false, true}) {
      if (nearHalfway(std::exp(negative ? -t : t))) {
        settledLine("exp", negative ? -t : t, exact::exponential(m, -scale, negative));
      }
    }
  });
  // ln: every Single.
  everySingle(-128, 126, 0x1p127, [](std::uint32_t m, int scale, double x) {
    if (x != 1.0 && nearHalfway(std::log(x))) settledLine("ln", x, exact::logarithm(m, scale));
  });
}

}  // namespace

int main() {
  std::cout.sync_with_stdio(false);
  numberTextCases();
  textToNumberCases();
  arithmeticCases();
  logExpCases();
  nearHalfwayCases();
  return 0;
}
