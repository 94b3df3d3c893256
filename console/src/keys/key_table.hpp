#pragma once
// The tables behind the key decoder: which named key a canonical escape
// sequence stands for, and which PC key a named key with modifiers is.
#include <array>
#include <cstdint>
#include <optional>

#include "console/key.hpp"

namespace console::tty {

enum class NamedKey : std::uint8_t {
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
};
// Every named key, in the order of their values (asserted in key_table.cpp).
inline constexpr std::array<NamedKey, 22> kNamedKeys = {
    NamedKey::kF1,    NamedKey::kF2,   NamedKey::kF3,  NamedKey::kF4,   NamedKey::kF5,
    NamedKey::kF6,    NamedKey::kF7,   NamedKey::kF8,  NamedKey::kF9,   NamedKey::kF10,
    NamedKey::kF11,   NamedKey::kF12,  NamedKey::kUp,  NamedKey::kDown, NamedKey::kLeft,
    NamedKey::kRight, NamedKey::kHome, NamedKey::kEnd, NamedKey::kPgUp, NamedKey::kPgDn,
    NamedKey::kIns,   NamedKey::kDel,
};

// Modifier bits as the decoder collects them.
namespace mod {
inline constexpr int kShift = 1;
inline constexpr int kAlt = 2;
inline constexpr int kCtrl = 4;
}  // namespace mod

struct NamedWithMods {
  NamedKey key;
  int mods = 0;
};

// The modifier bits of an xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl,
// ... ; Meta counts as Alt; kitty's Caps/Num Lock bits are ignored).
int modifiersOf(int parameter);

// CSI n ~ (and rxvt's CSI n ^ / $ / @, whose final byte carries the modifiers).
std::optional<NamedWithMods> tildeKey(int number, char final);
// CSI x with a letter as final byte (arrows, Home, End, F1-F4, rxvt's Shift+arrows).
std::optional<NamedWithMods> csiLetterKey(char final);
// The Linux console's F1-F5: CSI [ A .. CSI [ E.
std::optional<NamedKey> linuxFunctionKey(char final);

// A functional key of the kitty keyboard protocol's CSI code u reports
// (its keypad keys, in the Private Use Area): a named key, or a character.
struct KittyEntry {
  std::optional<NamedKey> named;
  std::uint8_t character = 0;  // when not named
};
std::optional<KittyEntry> kittyFunctionalKey(int code);

// SS3 x: a named key, or a character of the application keypad.
struct Ss3Entry {
  std::optional<NamedWithMods> named;
  std::uint8_t character = 0;  // when not named
};
std::optional<Ss3Entry> ss3Key(char final);

// The PC key a named key gives with the modifiers (Alt before Ctrl before
// Shift, as the PC keyboard ranks them), or none where the PC has no key.
std::optional<Key> pcKey(NamedKey key, int mods);

// The modifiers held with a key, as a key event reports them.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};
std::optional<Key> pcKey(NamedKey key, Modifiers mods);

// The PC key of Alt and a character (Esc then the character), or none.
std::optional<Key> altKey(std::uint8_t c);

// True for every scan code the decoder can deliver.
bool isDeliverableScanCode(std::uint8_t code);

}  // namespace console::tty
