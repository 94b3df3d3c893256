// Fuzzes the key decoder with bytes and silences: byte 0xFF followed by n
// lets n milliseconds pass (settling whatever is due); byte 0xFE followed
// by n types the n-th of a few pieces of mouse reports and sequences that
// random bytes seldom hit; any other byte is typed. The decoder must never
// crash, never deliver a scan code the PC does not have, and always settle
// once enough time has passed.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "input/key_decoder.hpp"
#include "keys/key_table.hpp"

using console::Duration;
using console::Key;
using console::tty::Input;
using console::tty::KeyDecoder;

namespace {

// X10 and UTF-8 (1005) report starts, UTF-8 coordinates (past 95, past 223,
// the largest), SGR (1006) and urxvt (1015) reports.
constexpr std::array<std::string_view, 8> kPieces = {
    "\x1b[M",   "\x1b[M \xc3\xa0", "\xc3\xa0",         "\xc5\x8c",
    "\xdf\xbf", "\x1b[<0;300;250", "\x1b[32;300;250M", "\x1b["};

void check(const std::vector<Input>& out) {
  for (const Input& in : out) {
    const Key* k = std::get_if<Key>(&in);
    if (k && k->extended && !console::tty::isDeliverableScanCode(k->code)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder;
  // The first byte picks the decoder's modes: cursor report and keyboard
  // flags expected, kitty key reports on.
  const std::uint8_t modes = size > 0 ? data[0] : 0;
  decoder.expectCursorReport((modes & 1) != 0);
  decoder.expectKeyboardFlags((modes & 2) != 0);
  decoder.keyReports((modes & 4) != 0);
  std::vector<Input> out;
  Duration now{0};
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size) {
      now += std::chrono::milliseconds(data[++i]);
      decoder.expire(now, out);
    } else if (data[i] == 0xFE && i + 1 < size) {
      decoder.feed(kPieces[data[++i] % kPieces.size()], now, out);
    } else {
      decoder.feed(data[i], now, out);
    }
  }
  decoder.expire(now + std::chrono::seconds(10), out);
  if (decoder.deadline()) __builtin_trap();
  check(out);
  return 0;
}
