#pragma once
// A key as the programs see it: a character code 0-255, or an extended key
// (a key without a character) named by its PC keyboard scan code.
#include <compare>
#include <cstdint>

namespace console {

struct Key {
  bool extended = false;
  std::uint8_t code = 0;  // the character, or the scan code of an extended key

  static constexpr Key character(std::uint8_t c) { return Key{false, c}; }
  static constexpr Key scan(std::uint8_t s) { return Key{true, s}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// PC scan codes of the extended keys the console can deliver.
namespace scan {
inline constexpr std::uint8_t kCtrlSpace = 3;  // the PC's code for a typed NUL
inline constexpr std::uint8_t kAltBackspace = 14;
inline constexpr std::uint8_t kShiftTab = 15;
// Alt with a character gives the scan code of its key, numbered along each
// row of the keyboard from these (Alt with a digit row key from kAlt1).
inline constexpr std::uint8_t kAltQ = 16;          // Q W E R T Y U I O P [ ] Enter
inline constexpr std::uint8_t kAltA = 30;          // A S D F G H J K L ; ' `
inline constexpr std::uint8_t kAltBackslash = 43;  // \ Z X C V B N M , . /
inline constexpr std::uint8_t kAlt1 = 120;         // 1 2 3 4 5 6 7 8 9 0 - =
inline constexpr std::uint8_t kF1 = 59;            // F1..F10 are 59..68
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kShiftF1 = 84;  // Shift+F1..F10 are 84..93
inline constexpr std::uint8_t kShiftF10 = 93;
inline constexpr std::uint8_t kCtrlF1 = 94;  // Ctrl+F1..F10 are 94..103
inline constexpr std::uint8_t kCtrlF10 = 103;
inline constexpr std::uint8_t kAltF1 = 104;  // Alt+F1..F10 are 104..113
inline constexpr std::uint8_t kAltF10 = 113;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPgDn = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlPgUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kShiftF11 = 135;
inline constexpr std::uint8_t kShiftF12 = 136;
inline constexpr std::uint8_t kCtrlF11 = 137;
inline constexpr std::uint8_t kCtrlF12 = 138;
inline constexpr std::uint8_t kAltF11 = 139;
inline constexpr std::uint8_t kAltF12 = 140;
inline constexpr std::uint8_t kCtrlUp = 141;
inline constexpr std::uint8_t kCtrlDown = 145;
inline constexpr std::uint8_t kCtrlIns = 146;
inline constexpr std::uint8_t kCtrlDel = 147;
inline constexpr std::uint8_t kAltHome = 151;
inline constexpr std::uint8_t kAltUp = 152;
inline constexpr std::uint8_t kAltPgUp = 153;
inline constexpr std::uint8_t kAltLeft = 155;
inline constexpr std::uint8_t kAltRight = 157;
inline constexpr std::uint8_t kAltEnd = 159;
inline constexpr std::uint8_t kAltDown = 160;
inline constexpr std::uint8_t kAltPgDn = 161;
inline constexpr std::uint8_t kAltIns = 162;
inline constexpr std::uint8_t kAltDel = 163;
// No PC key has this code: it stands for a character the terminal sent
// that code page 437 has no code for. The programs refuse it as they refuse
// any key without a character.
inline constexpr std::uint8_t kUnmappable = 255;
}  // namespace scan

// Character codes with a name in the programs.
namespace ch {
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBell = 7;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kLineFeed = 10;
inline constexpr std::uint8_t kFormFeed = 12;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kCursorRight = 28;
inline constexpr std::uint8_t kCursorLeft = 29;
inline constexpr std::uint8_t kDelete =
    127;  // DEL: Backspace on most terminals, Ctrl+Backspace on the PC
// The code that Ctrl with a letter or one of @ [ \ ] ^ _ types: Ctrl+B is 2.
constexpr std::uint8_t ctrl(char letter) {
  return static_cast<std::uint8_t>(letter & 0x1f);
}
}  // namespace ch

}  // namespace console
