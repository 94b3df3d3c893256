// Number text of a million Singles, beside snprintf("%.7g") of the same
// values as a yardstick; then per call: text to number, ln, exp and power
// on the kinds of values the finance worksheets give them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/number_text.hpp"
#include "console/single_math.hpp"

namespace {

// Every list of Singles has this many values, and items processed are counted as iterations times
// kCount.
constexpr int kCount = 1'000'000;

// Singles spread over the whole range, half of them the sizes worksheets
// show (1E-3 to 1E+7), both signs.
const std::vector<console::Single>& values() {
  // The static list is built once on first use and shared by numberTextOfSingles and
  // snprintfSevenDigits, so both format the same values; seed 42 keeps it the same from run to
  // run.
  static const std::vector<console::Single> list = [] {
    std::mt19937 generator(42);
    std::uniform_int_distribution<int> wide(-128, 126);
    std::uniform_int_distribution<int> usual(-10, 23);
    std::vector<console::Single> out;
    out.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      // This is a 24-bit integer with its top bit set, in [2^23, 2^24). ldexp by e-23 then puts v
      // in [2^e, 2^(e+1)); for example, e = 0 gives a value from 1 up to just under 2.
      double significand = (1u << 23) | (generator() & 0x7fffff);
      // Odd i draw from the wide exponent range; even i draw from -10..23, which covers about
      // 9.8E-4 up to 1.7E+7.
      int e = i % 2 ? wide(generator) : usual(generator);
      double v = std::ldexp(significand, e - 23);
      // When i % 3 is nonzero the value stays positive, so two values in three are positive and
      // one in three is negative.
      out.push_back(console::Single::fromDouble(i % 3 ? v : -v));
    }
    return out;
  }();
  return list;
}

void numberTextOfSingles(benchmark::State& state) {
  const auto& list = values();
  for (auto _ : state) {
    std::size_t total = 0;
    // The summed lengths go to DoNotOptimize so the formatting cannot be dropped as unused.
    for (console::Single x : list) total += console::numberText(x).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(numberTextOfSingles)->Unit(benchmark::kMillisecond);

void snprintfSevenDigits(benchmark::State& state) {
  const auto& list = values();
  char buffer[32];
  for (auto _ : state) {
    std::size_t total = 0;
    for (console::Single x : list) {
      total += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.7g", x.toDouble()));
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(snprintfSevenDigits)->Unit(benchmark::kMillisecond);

void numberTextOfSmallWholeFloats(benchmark::State& state) {
  std::vector<float> list(kCount);
  // The values are whole numbers 0..99, repeating, passed through the float overload of
  // numberText.
  for (int i = 0; i < kCount; ++i) list[i] = static_cast<float>(i % 100);
  for (auto _ : state) {
    std::size_t total = 0;
    for (float x : list) total += console::numberText(x).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(numberTextOfSmallWholeFloats)->Unit(benchmark::kMillisecond);

constexpr int kCallCount = 4096;

// kCallCount values from make(generator), made once per benchmark.
template <class Value, class Make>
std::vector<Value> listOf(Make make) {
  // The fixed seed 7 gives each benchmark's list the same values on every run; callers hold the
  // list in a static, so it is made only once.
  std::mt19937 generator(7);
  std::vector<Value> out;
  out.reserve(kCallCount);
  for (int i = 0; i < kCallCount; ++i) out.push_back(make(generator));
  return out;
}

console::Single randomSingle(std::mt19937& generator, int lowExponent, int highExponent) {
  std::uniform_int_distribution<int> exponent(lowExponent, highExponent);
  // The significand is built as in values(); the caller's exponent bounds choose the magnitude.
  double significand = (1u << 23) | (generator() & 0x7fffff);
  return console::Single::fromDouble(std::ldexp(significand, exponent(generator) - 23));
}

// Runs call on every value of the list per iteration; the time shown is per call.
template <class Value, class Call>
void perCall(benchmark::State& state, const std::vector<Value>& list, Call call) {
  for (auto _ : state) {
    double total = 0;
    for (const Value& v : list) total += call(v);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCallCount);
  // kIsRate divides by elapsed time and kInvert flips the result, so per_call reports seconds per
  // call.
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kCallCount),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void textToNumberOfEntries(benchmark::State& state) {
  static const auto list = listOf<std::string>([](std::mt19937& g) {
    static const char* kShapes[] = {"%.2f", "%.0f", "%.4g", "%.7E"};
    char buffer[32];
    // The mantissa runs from 1.000 to 1.999 in steps of 0.001, and the exponent from -5 to 24.
    double v = std::ldexp(1.0 + (g() % 1000) / 1000.0, static_cast<int>(g() % 30) - 5);
    std::snprintf(buffer, sizeof buffer, kShapes[g() % 4], v);
    return std::string(buffer);
  });
  perCall(state, list, [](const std::string& text) { return console::textToNumber(text); });
}
BENCHMARK(textToNumberOfEntries);

void naturalLogOfSingles(benchmark::State& state) {
  static const auto list =
      listOf<console::Single>([](std::mt19937& g) { return randomSingle(g, -128, 126); });
  perCall(state, list, [](console::Single x) { return console::naturalLog(x).toDouble(); });
}
BENCHMARK(naturalLogOfSingles);

void exponentialOfSingles(benchmark::State& state) {
  static const auto list = listOf<console::Single>([](std::mt19937& g) {
    // Exponents -20..6 give magnitudes below 128. A positive draw above 88 is capped at 88.0
    // before any sign is chosen, so capped values stay positive.
    console::Single t = randomSingle(g, -20, 6);
    return t.toDouble() > 88.0 ? console::Single::fromDouble(88.0) : (g() % 2 ? -t : t);
  });
  perCall(state, list, [](console::Single t) { return console::exponential(t).toDouble(); });
}
BENCHMARK(exponentialOfSingles);

// A worksheet's power: (1 + a rate) to a whole number of periods, or to a
// fraction of one.
void powerOfRates(benchmark::State& state) {
  using Pair = std::pair<console::Single, console::Single>;
  static const auto list = listOf<Pair>([](std::mt19937& g) {
    // The rate runs from 1.00000 to 1.01999 in steps of 0.00001.
    auto x = console::Single::fromDouble(1.0 + (g() % 2000) / 100000.0);
    // Half of the exponents are whole periods from 1 to 480; the other half are 1/n for n from 1
    // to 12.
    double y =
        g() % 2 ? static_cast<double>(g() % 480 + 1) : 1.0 / static_cast<double>(g() % 12 + 1);
    return Pair{x, console::Single::fromDouble(y)};
  });
  perCall(state, list, [](const Pair& p) { return console::power(p.first, p.second).toDouble(); });
}
BENCHMARK(powerOfRates);

}  // namespace

BENCHMARK_MAIN();
