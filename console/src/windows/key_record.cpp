#include "windows/key_record.hpp"

#include <array>
#include <utility>

#include "keys/key_table.hpp"
#include "keys/typed_character.hpp"

namespace console::windows {
namespace {

using tty::NamedKey;

// The keyboard's own scan codes (set 1 make codes, as the console reports
// them) of the keys without a character; the keypad's cursor keys, Num Lock
// off, share them with the separate block. This is the keyboard's table,
// not the PC's extended key codes (scan::), though most are equal.
constexpr std::array<std::pair<std::uint16_t, NamedKey>, 22> kNamed = {{
    {59, NamedKey::kF1},   {60, NamedKey::kF2},   {61, NamedKey::kF3},   {62, NamedKey::kF4},
    {63, NamedKey::kF5},   {64, NamedKey::kF6},   {65, NamedKey::kF7},   {66, NamedKey::kF8},
    {67, NamedKey::kF9},   {68, NamedKey::kF10},  {87, NamedKey::kF11},  {88, NamedKey::kF12},
    {72, NamedKey::kUp},   {80, NamedKey::kDown}, {75, NamedKey::kLeft}, {77, NamedKey::kRight},
    {71, NamedKey::kHome}, {79, NamedKey::kEnd},  {73, NamedKey::kPgUp}, {81, NamedKey::kPgDn},
    {82, NamedKey::kIns},  {83, NamedKey::kDel},
}};

// Scan codes of keys whose character the PC changes with the modifiers.
constexpr std::uint16_t kEscScan = 1;
constexpr std::uint16_t kBackspaceScan = 14;
constexpr std::uint16_t kTabScan = 15;
constexpr std::uint16_t kEnterScan = 28;
constexpr std::uint16_t kAltScan = 56;
constexpr std::uint16_t kSpaceScan = 57;

constexpr char16_t kFirstSurrogate = 0xD800;
constexpr char16_t kLastSurrogate = 0xDFFF;
constexpr char16_t kFirstLowSurrogate = 0xDC00;

using tty::Modifiers;

Modifiers modifiersOf(std::uint32_t controlState) {
  return {(controlState & state::kShift) != 0,
          (controlState & (state::kLeftCtrl | state::kRightCtrl)) != 0,
          (controlState & (state::kLeftAlt | state::kRightAlt)) != 0};
}

std::optional<Key> namedKey(std::uint16_t scanCode, Modifiers mods) {
  for (const auto& [code, named] : kNamed) {
    if (code != scanCode) continue;
    return tty::pcKey(named, mods);
  }
  return std::nullopt;
}

// Keys whose code the PC sets by the key and the modifiers, whatever the
// console typed for them.
std::optional<Key> editingKey(std::uint16_t scanCode, Modifiers mods) {
  switch (scanCode) {
    case kEscScan:
      return Key::character(ch::kEsc);
    case kEnterScan:
      if (mods.alt) return tty::altKey(ch::kEnter);
      return Key::character(mods.ctrl ? ch::kLineFeed : ch::kEnter);  // Ctrl+Enter: line feed
    case kTabScan:
      return mods.shift ? Key::scan(scan::kShiftTab) : Key::character(ch::kTab);
    case kBackspaceScan:
      if (mods.alt) return tty::altKey(ch::kBackspace);
      return Key::character(mods.ctrl ? ch::kDelete : ch::kBackspace);
    default:
      return std::nullopt;
  }
}

std::optional<Key> characterKey(char16_t unit, Modifiers mods) {
  if (unit >= kFirstSurrogate && unit <= kLastSurrogate) {
    // A character beyond the first plane: code page 437 has none of them.
    if (unit >= kFirstLowSurrogate) return Key::scan(scan::kUnmappable);
    return std::nullopt;
  }
  // Ctrl+Alt is AltGr on many layouts: the character it types counts.
  if (mods.alt && !mods.ctrl) {
    if (unit >= 0x80) return std::nullopt;
    return tty::altKey(static_cast<std::uint8_t>(unit));
  }
  if (unit == U' ' && mods.ctrl && !mods.alt) return Key::scan(scan::kCtrlSpace);
  // Control characters (Ctrl+letter) are their own codes.
  if (unit < 0x20 || unit == ch::kDelete) return Key::character(static_cast<std::uint8_t>(unit));
  return tty::keyOfTypedChar(unit);
}

}  // namespace

std::optional<Key> keyOfRecord(const KeyRecord& record) {
  const Modifiers mods = modifiersOf(record.controlState);
  if (!record.down) {
    if (record.scanCode == kAltScan && record.unit != 0) return characterKey(record.unit, {});
    return std::nullopt;
  }
  if (auto k = editingKey(record.scanCode, mods)) return k;
  if (record.unit == 0) {
    if (record.scanCode == kSpaceScan && mods.ctrl) return Key::scan(scan::kCtrlSpace);
    return namedKey(record.scanCode, mods);
  }
  return characterKey(record.unit, mods);
}

}  // namespace console::windows
