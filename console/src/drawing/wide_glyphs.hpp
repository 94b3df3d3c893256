#pragma once
// Drawing on a terminal that shows glyphs of ambiguous East Asian width two
// columns wide. Such a glyph covers the cell to its right as well, and
// drawing in either of its columns erases it. So each one is drawn, in this
// order of preference:
//   - as the same picture one column wide: a full block as a blank of its
//     colour, a left half block or dark shade as the right half block or
//     light shade with the colours swapped (eight background colours, no
//     blink, so only where the glyph's colour is one of them);
//   - two columns wide, where the cell to its right shows the same glyph (a
//     run is drawn every other cell, so a row of lines stays whole) or is
//     a blank of its background (a suit on a card);
//   - as a narrow stand-in (= for a double line, | for a vertical one ...).
// Every other glyph keeps its own column, so nothing in the row shifts.
#include "drawing/frame.hpp"

namespace console::tty {

// The frame as drawn there: stand-ins in place, and the second column of
// each glyph drawn wide holding a copy of it.
Frame wideForm(const Frame& frame);

}  // namespace console::tty
