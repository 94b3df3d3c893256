#include "keys/key_table.hpp"

#include <array>
#include <cctype>
#include <string_view>

namespace console::tty {
namespace {

using enum NamedKey;

// kNamedKeys holds each named key once, in order, up to the last (kDel).
constexpr bool namedKeysInOrder() {
  for (std::size_t i = 0; i < kNamedKeys.size(); ++i) {
    if (static_cast<std::size_t>(kNamedKeys[i]) != i) return false;
  }
  return kNamedKeys.back() == kDel;
}
static_assert(namedKeysInOrder());

// CSI n ~: VT220 numbering. 1/4 are Home/End in tmux, screen, the Linux
// console and PuTTY; 7/8 in rxvt; 11-14 are F1-F4 in rxvt and PuTTY;
// 25-34 (F13-F20) are Shift+F3..F10 on the Linux console and rxvt, whose
// Shift+F1/F2 send F11/F12's bytes.
struct TildeRow {
  int number;
  NamedKey key;
  int mods;
};
constexpr std::array<TildeRow, 28> kTilde = {{
    {1, kHome, 0},          {2, kIns, 0},           {3, kDel, 0},           {4, kEnd, 0},
    {5, kPgUp, 0},          {6, kPgDn, 0},          {7, kHome, 0},          {8, kEnd, 0},
    {11, kF1, 0},           {12, kF2, 0},           {13, kF3, 0},           {14, kF4, 0},
    {15, kF5, 0},           {17, kF6, 0},           {18, kF7, 0},           {19, kF8, 0},
    {20, kF9, 0},           {21, kF10, 0},          {23, kF11, 0},          {24, kF12, 0},
    {25, kF3, mod::kShift}, {26, kF4, mod::kShift}, {28, kF5, mod::kShift}, {29, kF6, mod::kShift},
    {31, kF7, mod::kShift}, {32, kF8, mod::kShift}, {33, kF9, mod::kShift}, {34, kF10, mod::kShift},
}};

struct LetterRow {
  char final;
  NamedKey key;
};
// The final letters CSI and SS3 share (SS3 in application cursor mode, and
// F1-F4 everywhere).
constexpr std::array<LetterRow, 10> kLetters = {{
    {'A', kUp},
    {'B', kDown},
    {'C', kRight},
    {'D', kLeft},
    {'H', kHome},
    {'F', kEnd},
    {'P', kF1},
    {'Q', kF2},
    {'R', kF3},
    {'S', kF4},
}};
// rxvt's lower-case arrows: Shift+arrows as CSI a..d, Ctrl+arrows as SS3 a..d.
constexpr std::array<LetterRow, 4> kRxvtArrows = {{
    {'a', kUp},
    {'b', kDown},
    {'c', kRight},
    {'d', kLeft},
}};
// SS3 in application keypad mode: Enter, operators, digits.
constexpr std::array<std::pair<char, char>, 18> kKeypad = {{
    {'M', '\r'},
    {'X', '='},
    {'j', '*'},
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
}};

// The kitty keyboard protocol's keypad keys, KP_0 (57399) to KP_DELETE
// (57426): with "disambiguate escape codes" every keypad key is reported by
// its number.
constexpr int kKittyKeypadFirst = 57399;
constexpr std::array<KittyEntry, 28> kKittyKeypad = {{
    {std::nullopt, '0'},
    {std::nullopt, '1'},
    {std::nullopt, '2'},
    {std::nullopt, '3'},
    {std::nullopt, '4'},
    {std::nullopt, '5'},
    {std::nullopt, '6'},
    {std::nullopt, '7'},
    {std::nullopt, '8'},
    {std::nullopt, '9'},
    {std::nullopt, '.'},
    {std::nullopt, '/'},
    {std::nullopt, '*'},
    {std::nullopt, '-'},
    {std::nullopt, '+'},
    {std::nullopt, '\r'},
    {std::nullopt, '='},
    {std::nullopt, ','},
    {kLeft, 0},
    {kRight, 0},
    {kUp, 0},
    {kDown, 0},
    {kPgUp, 0},
    {kPgDn, 0},
    {kHome, 0},
    {kEnd, 0},
    {kIns, 0},
    {kDel, 0},
}};

// PC scan codes of a named key with each modifier (0: no such key).
struct PcCodes {
  std::uint8_t plain = 0;
  std::uint8_t shift = 0;
  std::uint8_t ctrl = 0;
  std::uint8_t alt = 0;
};

// F1..F10, numbered from 0.
constexpr PcCodes functionKeyCodes(int n) {
  const auto at = [n](std::uint8_t first) { return static_cast<std::uint8_t>(first + n); };
  return {at(scan::kF1), at(scan::kShiftF1), at(scan::kCtrlF1), at(scan::kAltF1)};
}

// Shift does not change the cursor and editing keys' codes.
constexpr PcCodes pcCodes(NamedKey key) {
  switch (key) {
    case kF1:
      return functionKeyCodes(0);
    case kF2:
      return functionKeyCodes(1);
    case kF3:
      return functionKeyCodes(2);
    case kF4:
      return functionKeyCodes(3);
    case kF5:
      return functionKeyCodes(4);
    case kF6:
      return functionKeyCodes(5);
    case kF7:
      return functionKeyCodes(6);
    case kF8:
      return functionKeyCodes(7);
    case kF9:
      return functionKeyCodes(8);
    case kF10:
      return functionKeyCodes(9);
    case kF11:
      return {scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11};
    case kF12:
      return {scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12};
    case kUp:
      return {scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp};
    case kDown:
      return {scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown};
    case kLeft:
      return {scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft};
    case kRight:
      return {scan::kRight, scan::kRight, scan::kCtrlRight, scan::kAltRight};
    case kHome:
      return {scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome};
    case kEnd:
      return {scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd};
    case kPgUp:
      return {scan::kPgUp, scan::kPgUp, scan::kCtrlPgUp, scan::kAltPgUp};
    case kPgDn:
      return {scan::kPgDn, scan::kPgDn, scan::kCtrlPgDn, scan::kAltPgDn};
    case kIns:
      return {scan::kIns, scan::kIns, scan::kCtrlIns, scan::kAltIns};
    case kDel:
      return {scan::kDel, scan::kDel, scan::kCtrlDel, scan::kAltDel};
  }
  return {};
}

// The rows of the PC keyboard that Alt+character reaches, each with the
// scan code of its first key; the codes run on along the row.
struct AltRow {
  std::string_view keys;
  std::uint8_t first;
};
constexpr std::array<AltRow, 4> kAltRows = {{
    {"qwertyuiop[]\r", scan::kAltQ},
    {"asdfghjkl;'`", scan::kAltA},
    {"\\zxcvbnm,./", scan::kAltBackslash},
    {"1234567890-=", scan::kAlt1},
}};

// The key a CSI or SS3 final letter names; `arrowMods` are the modifiers
// its rxvt lower-case arrows carry.
std::optional<NamedWithMods> findLetter(char final, int arrowMods) {
  for (const auto& row : kLetters) {
    if (row.final == final) return NamedWithMods{row.key, 0};
  }
  for (const auto& row : kRxvtArrows) {
    if (row.final == final) return NamedWithMods{row.key, arrowMods};
  }
  return std::nullopt;
}

}  // namespace

int modifiersOf(int parameter) {
  // The parameter is 1 plus these bits.
  constexpr int kXtermShift = 1;
  constexpr int kXtermAlt = 2;
  constexpr int kXtermCtrl = 4;
  constexpr int kXtermMeta = 8;
  if (parameter < 2) return 0;
  const int bits = parameter - 1;
  int mods = 0;
  if (bits & kXtermShift) mods |= mod::kShift;
  if (bits & (kXtermAlt | kXtermMeta)) mods |= mod::kAlt;
  if (bits & kXtermCtrl) mods |= mod::kCtrl;
  return mods;
}

std::optional<NamedWithMods> tildeKey(int number, char final) {
  int finalMods = 0;
  if (final == '$')
    finalMods = mod::kShift;
  else if (final == '^')
    finalMods = mod::kCtrl;
  else if (final == '@')
    finalMods = mod::kCtrl | mod::kShift;
  else if (final != '~')
    return std::nullopt;
  for (const auto& row : kTilde) {
    if (row.number == number) return NamedWithMods{row.key, row.mods | finalMods};
  }
  return std::nullopt;
}

std::optional<NamedWithMods> csiLetterKey(char final) {
  return findLetter(final, mod::kShift);
}

std::optional<NamedKey> linuxFunctionKey(char final) {
  switch (final) {
    case 'A':
      return kF1;
    case 'B':
      return kF2;
    case 'C':
      return kF3;
    case 'D':
      return kF4;
    case 'E':
      return kF5;
    default:
      return std::nullopt;
  }
}

std::optional<KittyEntry> kittyFunctionalKey(int code) {
  const int index = code - kKittyKeypadFirst;
  if (index < 0 || index >= static_cast<int>(kKittyKeypad.size())) return std::nullopt;
  return kKittyKeypad[static_cast<std::size_t>(index)];
}

std::optional<Ss3Entry> ss3Key(char final) {
  if (auto named = findLetter(final, mod::kCtrl)) return Ss3Entry{named, 0};
  for (const auto& [f, c] : kKeypad) {
    if (f == final) return Ss3Entry{std::nullopt, static_cast<std::uint8_t>(c)};
  }
  return std::nullopt;
}

std::optional<Key> pcKey(NamedKey key, int mods) {
  const PcCodes codes = pcCodes(key);
  const std::uint8_t code = (mods & mod::kAlt)     ? codes.alt
                            : (mods & mod::kCtrl)  ? codes.ctrl
                            : (mods & mod::kShift) ? codes.shift
                                                   : codes.plain;
  if (code == 0) return std::nullopt;
  return Key::scan(code);
}

std::optional<Key> pcKey(NamedKey key, Modifiers mods) {
  return pcKey(key, (mods.shift ? mod::kShift : 0) | (mods.ctrl ? mod::kCtrl : 0) |
                        (mods.alt ? mod::kAlt : 0));
}

std::optional<Key> altKey(std::uint8_t c) {
  if (c == ch::kDelete || c == ch::kBackspace) return Key::scan(scan::kAltBackspace);
  const char lower = static_cast<char>(std::tolower(c));
  for (const auto& row : kAltRows) {
    const auto at = row.keys.find(lower);
    if (at != std::string_view::npos) return Key::scan(static_cast<std::uint8_t>(row.first + at));
  }
  return std::nullopt;
}

bool isDeliverableScanCode(std::uint8_t code) {
  if (code == scan::kShiftTab || code == scan::kCtrlSpace || code == scan::kAltBackspace ||
      code == scan::kUnmappable)
    return true;
  for (const NamedKey key : kNamedKeys) {
    const PcCodes c = pcCodes(key);
    if (code != 0 && (c.plain == code || c.shift == code || c.ctrl == code || c.alt == code))
      return true;
  }
  for (const auto& row : kAltRows) {
    if (code >= row.first && code < row.first + row.keys.size()) return true;
  }
  return false;
}

}  // namespace console::tty
