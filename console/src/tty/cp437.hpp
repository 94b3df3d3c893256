#pragma once
// Code page 437 as Unicode: the glyph of every code 0-255 (codes 1-31 and
// 127 as the PC's graphic characters, 0 as a blank) and the way back from
// a typed Unicode character to its code.
#include <cstdint>
#include <optional>
#include <string>

namespace console::tty {

// The Unicode character the PC shows for `code`.
char32_t glyphOf(std::uint8_t code);

// True when the glyph has East Asian width "ambiguous": a terminal set to
// draw such characters wide moves its cursor two columns past it.
bool isAmbiguousWidth(std::uint8_t code);

// A character of one column on every terminal standing in for an
// ambiguous glyph that cannot be drawn as it is (box lines as - = | +,
// suits as their initials, letters without their accents); other codes
// stand for themselves.
std::uint8_t narrowStandIn(std::uint8_t code);

// Appends the UTF-8 bytes of the glyph of `code`.
void appendGlyph(std::string& out, std::uint8_t code);

// The code whose glyph is `c`, if code page 437 has one. Printable ASCII
// maps to itself; control characters have no code here.
std::optional<std::uint8_t> codeOf(char32_t c);

}  // namespace console::tty
