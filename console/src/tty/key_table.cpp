#include "tty/key_table.hpp"

#include <array>
#include <cctype>

namespace console::tty {
namespace {

using enum NamedKey;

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

// PC scan codes per named key: plain, Shift, Ctrl, Alt (0: no such key).
struct PcRow {
  std::array<std::uint8_t, 4> codes;
};
constexpr std::array<PcRow, 22> kPc = {{
    {{59, 84, 94, 104}},  {{60, 85, 95, 105}},  {{61, 86, 96, 106}},    {{62, 87, 97, 107}},
    {{63, 88, 98, 108}},  {{64, 89, 99, 109}},  {{65, 90, 100, 110}},   {{66, 91, 101, 111}},
    {{67, 92, 102, 112}}, {{68, 93, 103, 113}}, {{133, 135, 137, 139}}, {{134, 136, 138, 140}},
    {{72, 72, 141, 152}},  // Up
    {{80, 80, 145, 160}},  // Down
    {{75, 75, 115, 155}},  // Left
    {{77, 77, 116, 157}},  // Right
    {{71, 71, 119, 151}},  // Home
    {{79, 79, 117, 159}},  // End
    {{73, 73, 132, 153}},  // PgUp
    {{81, 81, 118, 161}},  // PgDn
    {{82, 82, 146, 162}},  // Ins
    {{83, 83, 147, 163}},  // Del
}};

// Alt+character scan codes of the PC keyboard, by character.
constexpr std::array<std::pair<char, std::uint8_t>, 48> kAlt = {{
    {'q', 16},  {'w', 17},  {'e', 18},  {'r', 19},  {'t', 20},  {'y', 21},  {'u', 22},  {'i', 23},
    {'o', 24},  {'p', 25},  {'[', 26},  {']', 27},  {'\r', 28}, {'a', 30},  {'s', 31},  {'d', 32},
    {'f', 33},  {'g', 34},  {'h', 35},  {'j', 36},  {'k', 37},  {'l', 38},  {';', 39},  {'\'', 40},
    {'`', 41},  {'\\', 43}, {'z', 44},  {'x', 45},  {'c', 46},  {'v', 47},  {'b', 48},  {'n', 49},
    {'m', 50},  {',', 51},  {'.', 52},  {'/', 53},  {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123},
    {'5', 124}, {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
}};
constexpr std::uint8_t kAltBackspace = 14;
constexpr std::uint8_t kCtrlSpace = 3;  // the PC's code for a typed NUL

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
  if (parameter < 2) return 0;
  const int bits = parameter - 1;
  int mods = 0;
  if (bits & 1) mods |= mod::kShift;
  if (bits & (2 | 8)) mods |= mod::kAlt;
  if (bits & 4) mods |= mod::kCtrl;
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
  if (final < 'A' || final > 'E') return std::nullopt;
  return static_cast<NamedKey>(static_cast<int>(kF1) + (final - 'A'));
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
  const int column = (mods & mod::kAlt)     ? 3
                     : (mods & mod::kCtrl)  ? 2
                     : (mods & mod::kShift) ? 1
                                            : 0;
  const std::uint8_t code = kPc[static_cast<int>(key)].codes[column];
  if (code == 0) return std::nullopt;
  return Key::scan(code);
}

std::optional<Key> altKey(std::uint8_t c) {
  if (c == 0x7F || c == 0x08) return Key::scan(kAltBackspace);
  const char lower = static_cast<char>(std::tolower(c));
  for (const auto& [ch, code] : kAlt) {
    if (ch == lower) return Key::scan(code);
  }
  return std::nullopt;
}

bool isDeliverableScanCode(std::uint8_t code) {
  if (code == scan::kShiftTab || code == kCtrlSpace || code == kAltBackspace ||
      code == scan::kUnmappable)
    return true;
  for (const auto& row : kPc) {
    for (auto c : row.codes) {
      if (c == code) return true;
    }
  }
  for (const auto& [ch, c] : kAlt) {
    if (c == code) return true;
  }
  return false;
}

}  // namespace console::tty
