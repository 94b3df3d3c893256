// The browser's keys: KeyboardEvent code, key and modifiers to PC keys, and
// pasted text to the keys that type it.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "web/key_event.hpp"

namespace console::web {
namespace {

// Modifiers are given as shift, ctrl and alt, in that order, as these constants show.
constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};
constexpr Modifiers kCtrlAlt{false, true, true};

// One browser event: its KeyboardEvent code and key strings, its modifiers, and the PC key
// expected, with nullopt where the event gives no key at all.
struct EventCase {
  const char* name;
  std::string_view code;
  std::string_view key;
  Modifiers mods;
  std::optional<Key> expected;
};

// Characters go by key, so layout and Shift are already applied, and are taken through code page
// 437: é is 130, while a character with no code there becomes the unmappable scan. Keys without a
// character go by code, and function keys are consecutive, so Shift F3 is the Shift F1 code plus
// 2. On the keypad the key string decides, a digit with Num Lock or an arrow without it. Ctrl with
// Alt is taken as AltGr and its character kept.
const EventCase kCases[] = {
    {"letter", "KeyA", "a", kNone, Key::character('a')},
    {"capital_by_shift", "KeyA", "A", kShift, Key::character('A')},
    {"digit", "Digit7", "7", kNone, Key::character('7')},
    {"layout_character_in_cp437", "Semicolon", "\xc3\xa9", kNone, Key::character(130)},  // é
    // Refused by the programs with a beep, as the terminal delivers it.
    {"character_outside_cp437", "KeyE", "\xe2\x82\xac", kNone, Key::scan(scan::kUnmappable)},
    {"emoji", "KeyE", "\xf0\x9f\x98\x80", kNone, Key::scan(scan::kUnmappable)},
    {"f1", "F1", "F1", kNone, Key::scan(scan::kF1)},
    {"shift_f1", "F1", "F1", kShift, Key::scan(scan::kShiftF1)},
    {"shift_f3", "F3", "F3", kShift, Key::scan(scan::kShiftF1 + 2)},
    {"f4", "F4", "F4", kNone, Key::scan(scan::kF1 + 3)},
    {"arrow_left", "ArrowLeft", "ArrowLeft", kNone, Key::scan(scan::kLeft)},
    {"ctrl_arrow_right", "ArrowRight", "ArrowRight", kCtrl, Key::scan(scan::kCtrlRight)},
    {"ctrl_end", "End", "End", kCtrl, Key::scan(scan::kCtrlEnd)},
    {"insert", "Insert", "Insert", kNone, Key::scan(scan::kIns)},
    {"delete", "Delete", "Delete", kNone, Key::scan(scan::kDel)},
    {"page_down", "PageDown", "PageDown", kNone, Key::scan(scan::kPgDn)},
    {"keypad_digit_with_num_lock", "Numpad4", "4", kNone, Key::character('4')},
    {"keypad_arrow_without_num_lock", "Numpad4", "ArrowLeft", kNone, Key::scan(scan::kLeft)},
    {"escape", "Escape", "Escape", kNone, Key::character(ch::kEsc)},
    {"enter", "Enter", "Enter", kNone, Key::character(ch::kEnter)},
    {"keypad_enter", "NumpadEnter", "Enter", kNone, Key::character(ch::kEnter)},
    {"backspace", "Backspace", "Backspace", kNone, Key::character(ch::kBackspace)},
    {"ctrl_c_as_the_terminal_takes_it", "KeyC", "c", kCtrl, Key::character(ch::kCtrlC)},
    {"ctrl_u", "KeyU", "u", kCtrl, Key::character(21)},  // line entry's clear
    {"ctrl_break", "Pause", "Pause", kCtrl, Key::character(ch::kCtrlC)},
    {"ctrl_break_as_cancel", "Cancel", "Cancel", kCtrl, Key::character(ch::kCtrlC)},
    {"pause_alone_no_key", "Pause", "Pause", kNone, std::nullopt},
    {"altgr_character", "KeyQ", "@", kCtrlAlt, Key::character('@')},
    {"ctrl_digit_no_key", "Digit5", "5", kCtrl, std::nullopt},
    {"lone_shift_no_key", "ShiftLeft", "Shift", kShift, std::nullopt},
    {"dead_key_no_key", "BracketLeft", "Dead", kNone, std::nullopt},
};

// The case name goes into each failure message, and EXPECT lets the loop go on, so one wrong
// mapping does not hide the rest.
TEST(WebKeyEvent, MapsEventsToPcKeys) {
  for (const EventCase& c : kCases) {
    EXPECT_EQ(keyOfEvent(c.code, c.key, c.mods), c.expected) << c.name;
  }
}

// The browser's own shortcuts stay with it, whatever the programs would make of them.
TEST(WebKeyEvent, LeavesTheBrowserItsKeys) {
  // Each code with these modifiers must give no key whatever the key string is, here a plain "x";
  // {true, true, false} is Shift with Ctrl.
  const std::vector<std::pair<std::string_view, Modifiers>> kept = {
      {"F5", kNone},       {"KeyR", kCtrl},
      {"F5", kCtrl},       {"KeyL", kCtrl},
      {"KeyT", kCtrl},     {"KeyW", kCtrl},
      {"KeyN", kCtrl},     {"Tab", kCtrl},
      {"Tab", kNone},      {"Tab", kShift},
      {"F11", kNone},      {"F12", kNone},
      {"F10", kNone},      {"KeyI", {true, true, false}},
      {"ArrowLeft", kAlt}, {"ArrowRight", kAlt},
      {"KeyX", kAlt},      {"F2", kAlt},
      {"KeyV", kCtrl},     {"KeyV", {true, true, false}},
      {"Insert", kShift},  {"PageDown", kCtrl},
      {"Equal", kCtrl},    {"Minus", kCtrl},
      {"Digit0", kCtrl},   {"KeyP", kCtrl},
  };
  for (const auto& [code, mods] : kept) {
    EXPECT_EQ(keyOfEvent(code, "x", mods), std::nullopt) << code;
  }
}

TEST(WebKeyEvent, PastedTextTypesItsKeys) {
  // Traced: 1 and then CR LF give 1 and one Enter, the two UTF-8 bytes of é give 130, the lone LF
  // a second Enter, the tab Tab, the euro sign's three bytes the unmappable scan, and the final
  // lone CR a third Enter.
  const std::vector<Key> expected = {Key::character('1'),       Key::character(ch::kEnter),
                                     Key::character(130),       Key::character(ch::kEnter),
                                     Key::character(ch::kTab),  Key::scan(scan::kUnmappable),
                                     Key::character(ch::kEnter)};
  // CR LF is one Enter, a lone LF another; the euro sign has no code: the refused key.
  EXPECT_EQ(keysOfText("1\r\n\xc3\xa9\n\t\xe2\x82\xac\r"), expected);
  // Empty text types no keys.
  EXPECT_TRUE(keysOfText("").empty());
  // A cut-short character is dropped, not read past the end.
  EXPECT_TRUE(keysOfText("\xe2\x82").empty());
}

}  // namespace
}  // namespace console::web
