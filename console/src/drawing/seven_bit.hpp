#pragma once
// Drawing where only 7-bit bytes may be sent: each glyph becomes the
// glyph of the terminal's line-drawing set that draws it (its lines and
// blocks, double lines as single ones) or else its ASCII stand-in
// (cp437.hpp). The set is entered and left around its glyphs, and left
// before a frame ends.
#include <cstdint>

#include "drawing/frame.hpp"
#include "drawing/term_caps.hpp"

namespace console::tty {

// The code whose glyph shows `code` there: a code of the line-drawing set
// (codeOfLineDrawing) where the terminal has that glyph, else printable
// ASCII.
std::uint8_t sevenBitCode(std::uint8_t code, const LineDrawing& lines);

// The frame as drawn there.
Frame sevenBitForm(const Frame& frame, const LineDrawing& lines);

}  // namespace console::tty
