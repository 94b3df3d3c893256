#pragma once
// What a key does in line entry: every key falls into one of these kinds.
#include <cstdint>

#include "console/key.hpp"

namespace console {

enum class EditKey : std::uint8_t {
  kBackspace,   // Backspace, Ctrl+H
  kDelete,      // Del
  kLeft,        // Left, Ctrl+]
  kRight,       // Right, Ctrl+backslash
  kWordLeft,    // Ctrl+Left, Ctrl+B
  kWordRight,   // Ctrl+Right, Ctrl+F
  kHome,        // Home, Ctrl+K
  kEnd,         // End, Ctrl+N
  kEraseToEnd,  // Ctrl+End, Ctrl+E
  kClear,       // Esc, Ctrl+U
  kTab,         // Tab, Ctrl+I
  kInsert,      // Ins, Ctrl+R
  kType,        // any other character: written or inserted
  kEnter,       // Enter, Ctrl+M
  kNothing,     // Ctrl+J
  kBreak,       // Ctrl+C, Ctrl+Break
  kLabelLine,   // Ctrl+T: the function-key label line on or off
  kIgnore,      // function keys, silently
  kRefuse,      // Up, Down, Ctrl+G, Ctrl+L, every other key without a character
};

EditKey editKeyOf(Key key);

}  // namespace console
