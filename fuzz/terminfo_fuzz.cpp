// Fuzzes the compiled terminfo reader with any bytes as an entry: it must
// never crash or read outside the entry, and a line-drawing set it finds
// must hold 7-bit bytes only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal/terminfo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view entry(reinterpret_cast<const char*>(data), size);
  for (const int index : {0, console::tty::kEnterAltCharset, console::tty::kAcsChars, 4096})
    (void)console::tty::terminfoString(entry, index);
  if (const auto lines = console::tty::lineDrawingOfEntry(entry)) {
    for (const char c : lines->enter + lines->exit + lines->enable) {
      if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
    }
    for (const char c : lines->bytes) {
      if (static_cast<unsigned char>(c) >= 0x80) __builtin_trap();
    }
  }
  return 0;
}
