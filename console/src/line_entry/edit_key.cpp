#include "edit_key.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace console {
namespace {

// The control characters that line entry gives a meaning; every other code
// is a character to type.
constexpr std::array<std::pair<std::uint8_t, EditKey>, 18> kControls{{
    {2, EditKey::kWordLeft},    // Ctrl+B
    {3, EditKey::kBreak},       // Ctrl+C, and Ctrl+Break
    {5, EditKey::kEraseToEnd},  // Ctrl+E
    {6, EditKey::kWordRight},   // Ctrl+F
    {7, EditKey::kRefuse},      // Ctrl+G
    {8, EditKey::kBackspace},   // Backspace, Ctrl+H
    {9, EditKey::kTab},         // Tab, Ctrl+I
    {10, EditKey::kNothing},    // Ctrl+J
    {11, EditKey::kHome},       // Ctrl+K
    {12, EditKey::kRefuse},     // Ctrl+L
    {13, EditKey::kEnter},      // Enter, Ctrl+M
    {14, EditKey::kEnd},        // Ctrl+N
    {18, EditKey::kInsert},     // Ctrl+R
    {20, EditKey::kLabelLine},  // Ctrl+T
    {21, EditKey::kClear},      // Ctrl+U
    {27, EditKey::kClear},      // Esc
    {28, EditKey::kRight},      // Ctrl+backslash
    {29, EditKey::kLeft},       // Ctrl+]
}};

constexpr std::array<std::pair<std::uint8_t, EditKey>, 9> kExtended{{
    {scan::kHome, EditKey::kHome},
    {scan::kLeft, EditKey::kLeft},
    {scan::kRight, EditKey::kRight},
    {scan::kEnd, EditKey::kEnd},
    {scan::kIns, EditKey::kInsert},
    {scan::kDel, EditKey::kDelete},
    {scan::kCtrlLeft, EditKey::kWordLeft},
    {scan::kCtrlRight, EditKey::kWordRight},
    {scan::kCtrlEnd, EditKey::kEraseToEnd},
}};

// F1-F10 with Shift, Ctrl and Alt (59-68, 84-113), and F11/F12 with theirs (133-140).
bool isFunctionKey(std::uint8_t code) {
  return (code >= scan::kF1 && code <= scan::kF10) ||
         (code >= scan::kShiftF1 && code <= scan::kAltF1 + 9) ||
         (code >= scan::kF11 && code <= scan::kCtrlF12 + 2);
}

template <std::size_t N>
EditKey lookUp(const std::array<std::pair<std::uint8_t, EditKey>, N>& table, std::uint8_t code,
               EditKey otherwise) {
  const auto* found = std::find_if(table.begin(), table.end(),
                                   [code](const auto& entry) { return entry.first == code; });
  return found == table.end() ? otherwise : found->second;
}

}  // namespace

EditKey editKeyOf(Key key) {
  if (!key.extended) return lookUp(kControls, key.code, EditKey::kType);
  if (isFunctionKey(key.code)) return EditKey::kIgnore;
  return lookUp(kExtended, key.code, EditKey::kRefuse);
}

}  // namespace console
