#pragma once
// What a typed character is to the programs, on every device: its code
// page 437 code, or, where the code page has none, the key that stands for
// such a character (scan::kUnmappable), which the programs refuse with a
// beep as they refuse any key without a character.
#include <optional>

#include "console/key.hpp"

namespace console::tty {

// The key `c` types. Control characters (C0 and C1), surrogates and values
// beyond Unicode are no keys here.
std::optional<Key> keyOfTypedChar(char32_t c);

}  // namespace console::tty
