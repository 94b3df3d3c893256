/*
 * Turns a typed Unicode character into the key the programs receive.
 */
#include "keys/typed_character.hpp"

#include "keys/cp437.hpp"
#include "keys/utf8.hpp"

namespace console::tty {

std::optional<Key> keyOfTypedChar(char32_t c) {
  constexpr char32_t kFirstAfterC1 = 0xA0;
  if (const auto code = codeOf(c)) return Key::character(*code);
  // A character below 0xA0 that codeOf did not map, such as a C0 or C1 control or 0x7F, gives no
  // key at all instead of the unmappable key.
  if (c < kFirstAfterC1 || !isUnicodeScalar(c)) return std::nullopt;
  return Key::scan(scan::kUnmappable);
}

}  // namespace console::tty
