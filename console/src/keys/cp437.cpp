#include "keys/cp437.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace console::tty {
namespace {

// Index = code. 01-1F and 7F are the IBM graphic characters, 80-FF the
// code page proper; 00 shows as a blank.
constexpr std::array<char16_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Bit n set: code n's glyph has ambiguous East Asian width (Unicode 14).
constexpr std::array<std::uint64_t, 4> kAmbiguous = {0x00000000FF343AE8, 0x0000000000000000,
                                                     0xFFFE39CF00A62526, 0x7DCFFFBFBFFFFFFF};

// Where only 7-bit bytes can be sent, index = code: the ASCII stand-in,
// and the line-drawing glyph (' ': none) that draws it where the
// terminal's set has that glyph.
constexpr std::string_view kAsciiStandIns =
    " OOHDCS*#o#MFdd*><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--//!<>:##|++++++|+++++"
    "++++-++++++++=+++++++++++++#_[]\""
    "aBGnEoutOOOd8oen=+><()/~o..vn2# ";
// Index = code, as in kAsciiStandIns; a blank means no line-drawing glyph draws that code.
constexpr std::string_view kLineDrawingNames =
    "                        -.+,    "
    "                                "
    "                                "
    "                                "
    "                            }   "
    "                aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnvvwwmmllnnjl0    "
    "   {             gzy    f ~     ";
// Both strings must hold exactly 256 characters, so indexing them with any std::uint8_t stays in
// range.
static_assert(kAsciiStandIns.size() == 256 && kLineDrawingNames.size() == 256);

// The glyphs of the line-drawing set that code page 437 has, by name.
constexpr std::array<std::pair<char, std::uint8_t>, 24> kLineDrawingSet = {{
    {'+', 0x1A}, {',', 0x1B}, {'-', 0x18}, {'.', 0x19}, {'0', 0xDB}, {'a', 0xB1},
    {'f', 0xF8}, {'g', 0xF1}, {'j', 0xD9}, {'k', 0xBF}, {'l', 0xDA}, {'m', 0xC0},
    {'n', 0xC5}, {'q', 0xC4}, {'t', 0xC3}, {'u', 0xB4}, {'v', 0xC1}, {'w', 0xC2},
    {'x', 0xB3}, {'y', 0xF3}, {'z', 0xF2}, {'{', 0xE3}, {'}', 0x9C}, {'~', 0xFA},
}};

// (Unicode, code) sorted by Unicode, for typed characters. Code 0 and the
// ASCII controls are left out: they arrive as control bytes, not glyphs.
using Reverse = std::array<std::pair<char16_t, std::uint8_t>, 255>;

// Pairs each code from 1 to 255 with its glyph and sorts the pairs, by Unicode value first and
// then by code, so std::lower_bound in codeOf can search them.
constexpr Reverse makeReverse() {
  Reverse r{};
  for (int code = 1; code < 256; ++code) {
    // Code 0 is skipped, so code n lands at slot n - 1 and all 255 slots are filled.
    r[code - 1] = {kGlyphs[code], static_cast<std::uint8_t>(code)};
  }
  // std::sort is constexpr only from C++20 on, which lets kReverse be built at compile time.
  std::sort(r.begin(), r.end());
  return r;
}

constexpr Reverse kReverse = makeReverse();

}  // namespace

char32_t glyphOf(std::uint8_t code) {
  return kGlyphs[code];
}

bool isAmbiguousWidth(std::uint8_t code) {
  // The 256 flags are packed into four 64-bit words; code 200, for example, is bit 200 % 64 = 8 of
  // word 200 / 64 = 3.
  return (kAmbiguous[code / 64] >> (code % 64)) & 1U;
}

std::uint8_t narrowStandIn(std::uint8_t code) {
  return isAmbiguousWidth(code) ? static_cast<std::uint8_t>(kAsciiStandIns[code]) : code;
}

char asciiStandIn(std::uint8_t code) {
  return kAsciiStandIns[code];
}

char lineDrawingName(std::uint8_t code) {
  const char name = kLineDrawingNames[code];
  // The table's blank becomes '\0', so callers test the result against zero.
  return name == ' ' ? '\0' : name;
}

std::optional<std::uint8_t> codeOfLineDrawing(char name) {
  // A linear scan of the 24 entries; a name the set lacks gives no code.
  for (const auto& [n, code] : kLineDrawingSet) {
    if (n == name) return code;
  }
  return std::nullopt;
}

void appendGlyph(std::string& out, std::uint8_t code) {
  const char32_t c = kGlyphs[code];
  // Each glyph fits in char16_t, so it needs at most three UTF-8 bytes and no four-byte form is
  // written.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // U+2500 becomes 0xE2, then 0x80 | 0x14 = 0x94, then 0x80 | 0x00 = 0x80.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::optional<std::uint8_t> codeOf(char32_t c) {
  // Printable ASCII bypasses the search; 0x7F is not in this range and has no code, because
  // kGlyphs shows code 127 as a different glyph.
  if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
  // Controls and anything beyond U+FFFF can match no kGlyphs entry, and the check also keeps the
  // cast to char16_t from truncating.
  if (c < 0x20 || c > 0xFFFF) return std::nullopt;
  // The comparison looks at the Unicode value only, so if a glyph were listed under two codes the
  // lower code would be found, since that pair sorts first.
  const auto it = std::lower_bound(kReverse.begin(), kReverse.end(),
                                   std::pair<char16_t, std::uint8_t>{static_cast<char16_t>(c), 0},
                                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (it == kReverse.end() || it->first != c) return std::nullopt;
  return it->second;
}

}  // namespace console::tty
