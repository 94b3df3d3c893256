#include "web/key_event.hpp"

#include <array>
#include <utility>

#include "keys/key_table.hpp"
#include "keys/typed_character.hpp"
#include "keys/utf8.hpp"

namespace console::web {
namespace {

using tty::NamedKey;

// KeyboardEvent.code of the keys without a character, numeric keypad included
// (its keys act as the cursor keys when the event types no digit).
constexpr std::array<std::pair<std::string_view, NamedKey>, 36> kNamed = {{
    {"F1", NamedKey::kF1},
    {"F2", NamedKey::kF2},
    {"F3", NamedKey::kF3},
    {"F4", NamedKey::kF4},
    {"F5", NamedKey::kF5},
    {"F6", NamedKey::kF6},
    {"F7", NamedKey::kF7},
    {"F8", NamedKey::kF8},
    {"F9", NamedKey::kF9},
    {"F10", NamedKey::kF10},
    {"F11", NamedKey::kF11},
    {"F12", NamedKey::kF12},
    {"ArrowUp", NamedKey::kUp},
    {"ArrowDown", NamedKey::kDown},
    {"ArrowLeft", NamedKey::kLeft},
    {"ArrowRight", NamedKey::kRight},
    {"Home", NamedKey::kHome},
    {"End", NamedKey::kEnd},
    {"PageUp", NamedKey::kPgUp},
    {"PageDown", NamedKey::kPgDn},
    {"Insert", NamedKey::kIns},
    {"Delete", NamedKey::kDel},
    {"Numpad8", NamedKey::kUp},
    {"Numpad2", NamedKey::kDown},
    {"Numpad4", NamedKey::kLeft},
    {"Numpad6", NamedKey::kRight},
    {"Numpad7", NamedKey::kHome},
    {"Numpad1", NamedKey::kEnd},
    {"Numpad9", NamedKey::kPgUp},
    {"Numpad3", NamedKey::kPgDn},
    {"Numpad0", NamedKey::kIns},
    {"NumpadDecimal", NamedKey::kDel},
    // Key names some browsers give the keypad with Num Lock off.
    {"NumpadArrowUp", NamedKey::kUp},
    {"NumpadArrowDown", NamedKey::kDown},
    {"NumpadArrowLeft", NamedKey::kLeft},
    {"NumpadArrowRight", NamedKey::kRight},
}};

// The browser's own keys, which the page leaves to it: reload, the address
// bar, tabs and windows, fullscreen, developer tools, paste, print and find.
// Alt with any key (menus, history) and Ctrl+Shift with any key are its too.
enum class Needs : std::uint8_t { kAny, kCtrl, kShift };
constexpr std::array<std::pair<std::string_view, Needs>, 21> kBrowserKeys = {{
    {"F5", Needs::kAny},         // reload
    {"F6", Needs::kAny},         // the address bar
    {"F7", Needs::kAny},         // caret browsing
    {"F10", Needs::kAny},        // the menu bar
    {"F11", Needs::kAny},        // fullscreen
    {"F12", Needs::kAny},        // developer tools
    {"Tab", Needs::kAny},        // focus to the page's controls; Ctrl+Tab: the next tab
    {"KeyR", Needs::kCtrl},      // reload
    {"KeyL", Needs::kCtrl},      // the address bar
    {"KeyT", Needs::kCtrl},      // a new tab
    {"KeyW", Needs::kCtrl},      // close the tab
    {"KeyN", Needs::kCtrl},      // a new window
    {"KeyQ", Needs::kCtrl},      // quit
    {"KeyP", Needs::kCtrl},      // print
    {"KeyF", Needs::kCtrl},      // find
    {"KeyV", Needs::kCtrl},      // paste
    {"PageUp", Needs::kCtrl},    // the tab before
    {"PageDown", Needs::kCtrl},  // the tab after
    {"Insert", Needs::kCtrl},    // copy
    {"Insert", Needs::kShift},   // paste
    {"ContextMenu", Needs::kAny},
}};

bool browserKeeps(std::string_view code, Modifiers mods) {
  if (mods.alt) return !mods.ctrl;  // Ctrl+Alt is AltGr, which types characters
  if (mods.ctrl && mods.shift) return true;
  for (const auto& [name, needs] : kBrowserKeys) {
    if (name != code) continue;
    if (needs == Needs::kAny || (needs == Needs::kCtrl && mods.ctrl) ||
        (needs == Needs::kShift && mods.shift && !mods.ctrl))
      return true;
  }
  return false;
}

// The one character `key` types, if it is one character.
std::optional<char32_t> typedChar(std::string_view key) {
  const tty::Utf8Char first = tty::firstUtf8Char(key);
  if (first.size != key.size()) return std::nullopt;
  return first.c;
}

std::optional<Key> namedKey(std::string_view code, Modifiers mods) {
  for (const auto& [name, named] : kNamed) {
    if (name != code) continue;
    return tty::pcKey(named, mods);
  }
  return std::nullopt;
}

// Keys whose code alone says what they are, whatever the layout.
std::optional<Key> editingKey(std::string_view code, Modifiers mods) {
  if (code == "Escape") return Key::character(ch::kEsc);
  if (code == "Enter" || code == "NumpadEnter") {
    // The PC's Ctrl+Enter is a line feed.
    return Key::character(mods.ctrl ? ch::kLineFeed : ch::kEnter);
  }
  if (code == "Backspace") {
    return Key::character(mods.ctrl ? ch::kDelete : ch::kBackspace);
  }
  if ((code == "Pause" || code == "Cancel") && mods.ctrl) return Key::character(ch::kCtrlC);
  return std::nullopt;
}

// Ctrl+letter by the physical key (KeyA..KeyZ), so Ctrl+C is code 3 on any layout.
std::optional<Key> controlLetter(std::string_view code) {
  if (code.size() != 4 || code.substr(0, 3) != "Key") return std::nullopt;
  const char letter = code[3];
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return Key::character(ch::ctrl(letter));
}

}  // namespace

std::optional<Key> keyOfEvent(std::string_view code, std::string_view key, Modifiers mods) {
  if (browserKeeps(code, mods)) return std::nullopt;
  const std::optional<char32_t> typed = typedChar(key);
  // A keypad key that types a digit (Num Lock on) is that digit.
  if (!(typed && code.substr(0, 6) == "Numpad")) {
    if (auto k = namedKey(code, mods)) return k;
  }
  if (auto k = editingKey(code, mods)) return k;
  // Ctrl+Alt is AltGr on some systems: the character it types counts.
  if (mods.ctrl && !mods.alt) return controlLetter(code);
  if (!typed) return std::nullopt;
  return tty::keyOfTypedChar(*typed);
}

std::vector<Key> keysOfText(std::string_view utf8) {
  std::vector<Key> keys;
  while (!utf8.empty()) {
    const tty::Utf8Char first = tty::firstUtf8Char(utf8);
    const char32_t c = first.c.value_or(0);
    const bool crlf = c == U'\r' && utf8.size() > 1 && utf8[1] == '\n';
    utf8.remove_prefix(crlf ? 2 : first.size);
    if (c == U'\r' || c == U'\n') {
      keys.push_back(Key::character(ch::kEnter));
    } else if (c == U'\t') {
      keys.push_back(Key::character(ch::kTab));
    } else if (const auto k = tty::keyOfTypedChar(c)) {
      keys.push_back(*k);
    }
  }
  return keys;
}

}  // namespace console::web
