#pragma once
// A key event of the Windows console (a KEY_EVENT_RECORD's fields) as the PC
// key it stands for. The console's scan codes are the PC keyboard's own, so
// keys without a character go by scan code and modifiers to the PC's
// extended keys; characters go by the UTF-16 unit typed, in code page 437.
// Pure: no Windows header, so it is built and tested on every platform.
#include <cstdint>
#include <optional>

#include "console/key.hpp"

namespace console::windows {

// dwControlKeyState bits, as the Windows console sets them.
namespace state {
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;
}  // namespace state

struct KeyRecord {
  bool down = true;
  std::uint16_t scanCode = 0;  // wVirtualScanCode
  char16_t unit = 0;           // uChar.UnicodeChar, 0 for keys without a character
  std::uint32_t controlState = 0;
};

// The PC key of a key event, or none where the PC has no such key (key
// releases, lone modifiers, Alt with a character that has no Alt code, the
// first half of a surrogate pair). A character outside code page 437 is
// scan::kUnmappable. A character composed with Alt and the keypad comes
// with the Alt key's release, and counts.
std::optional<Key> keyOfRecord(const KeyRecord& record);

}  // namespace console::windows
