// Line entry cost per key: a full 255-character line typed through the
// console on the test device, with inserts at its start so that every key
// redraws the whole line over four rows.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.hpp"
#include "console/script_device.hpp"

namespace {

void typeLine(console::ScriptDevice& device, bool insertAtStart) {
  if (insertAtStart) device.key(console::Key::scan(console::scan::kIns));
  for (int i = 0; i < 255; ++i) {
    if (insertAtStart) device.key(console::Key::scan(console::scan::kHome));
    if (insertAtStart) device.key(console::Key::scan(console::scan::kIns));
    device.key(console::Key::character(static_cast<std::uint8_t>('a' + i % 26)));
  }
  device.key(console::Key::character(13));
}

void lineEntry(benchmark::State& state) {
  const bool insertAtStart = state.range(0) != 0;
  std::int64_t keys = 0;
  for (auto _ : state) {
    console::ScriptDevice device;
    typeLine(device, insertAtStart);
    console::Console con(device, {.wrap = console::WrapRule::kOnNextChar});
    con.moveCursor(22, 1);
    benchmark::DoNotOptimize(con.lineEntry("NAME"));
    keys += insertAtStart ? 3 * 255 + 2 : 256;
  }
  state.SetItemsProcessed(keys);
}
BENCHMARK(lineEntry)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
