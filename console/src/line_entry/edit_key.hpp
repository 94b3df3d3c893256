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

// The kinds that change the typed line or its edit position; the rest end
// or steer the reading. -Wswitch names any kind left out.
constexpr bool editsLine(EditKey k) {
  switch (k) {
    case EditKey::kBackspace:
    case EditKey::kDelete:
    case EditKey::kLeft:
    case EditKey::kRight:
    case EditKey::kWordLeft:
    case EditKey::kWordRight:
    case EditKey::kHome:
    case EditKey::kEnd:
    case EditKey::kEraseToEnd:
    case EditKey::kClear:
    case EditKey::kTab:
    case EditKey::kInsert:
    case EditKey::kType:
      return true;
    case EditKey::kEnter:
    case EditKey::kNothing:
    case EditKey::kBreak:
    case EditKey::kLabelLine:
    case EditKey::kIgnore:
    case EditKey::kRefuse:
      return false;
  }
  return false;
}

EditKey editKeyOf(Key key);

}  // namespace console
