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
// ambiguous glyph that cannot be drawn as it is; other codes stand for
// themselves.
std::uint8_t narrowStandIn(std::uint8_t code);

// The printable ASCII character that stands in for a glyph where only
// 7-bit bytes can be sent (box lines as - = | +, blocks as # and the half
// blocks as [ ] _ ", suits as their initials, letters without their
// accents); printable ASCII stands for itself, code 0 is a blank.
char asciiStandIn(std::uint8_t code);

// The line or block of a terminal's line-drawing set (the DEC special
// graphics, named by its VT100 character as terminfo's acsc names them)
// that draws this glyph (double lines as single ones); 0 if none does.
char lineDrawingName(std::uint8_t code);

// The code whose glyph is exactly the one the line-drawing set shows for
// `name`; none for a name the set does not have.
std::optional<std::uint8_t> codeOfLineDrawing(char name);

// Appends the UTF-8 bytes of the glyph of `code`.
void appendGlyph(std::string& out, std::uint8_t code);

// The code whose glyph is `c`, if code page 437 has one. Printable ASCII
// maps to itself; control characters have no code here.
std::optional<std::uint8_t> codeOf(char32_t c);

}  // namespace console::tty
