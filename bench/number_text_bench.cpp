// Number text of a million Singles, beside snprintf("%.7g") of the same
// values as a yardstick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "console/number_text.hpp"

namespace {

constexpr int kCount = 1'000'000;

// Singles spread over the whole range, half of them the sizes worksheets
// show (1E-3 to 1E+7), both signs.
const std::vector<console::Single>& values() {
  static const std::vector<console::Single> list = [] {
    std::mt19937 generator(42);
    std::uniform_int_distribution<int> wide(-128, 126);
    std::uniform_int_distribution<int> usual(-10, 23);
    std::vector<console::Single> out;
    out.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      double significand = (1u << 23) | (generator() & 0x7fffff);
      int e = i % 2 ? wide(generator) : usual(generator);
      double v = std::ldexp(significand, e - 23);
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
  for (int i = 0; i < kCount; ++i) list[i] = static_cast<float>(i % 100);
  for (auto _ : state) {
    std::size_t total = 0;
    for (float x : list) total += console::numberText(x).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(numberTextOfSmallWholeFloats)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
