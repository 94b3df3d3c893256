#pragma once
// One way of drawing a frame's changed cells over what the terminal shows:
// in which order the cells go, and the painting of them in that order.
// Pure: bytes are only appended through the painter.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "drawing/frame.hpp"
#include "drawing/painter.hpp"
#include "drawing/term_caps.hpp"

namespace console::tty {

// The order cells are drawn in: row by row; by colour (each colour's
// glyphs, and the blanks of its background, row by row; the colours in the
// order they first appear), which saves colour changes where differently
// coloured things stand side by side; or by column (the spans of changed
// cells that start in one column, top to bottom, then the next such
// column), which saves moves where things stand side by side over several
// rows. Out of row order, a cell drawn later may be passed over by writing
// a blank on it.
enum class Order { kRows, kColours, kColumns };

// The order of the colours in drawing by colour: as they first appear; the
// terminal's current colours first, which then need no change; or the
// colours of the field the cursor stands in (its nearest glyph to the left)
// last, so that the next key typed there needs no change either.
enum class Colours { kAsFound, kCurrentFirst, kFieldLast };

struct Plan {
  Order order = Order::kRows;
  Colours colours = Colours::kAsFound;
  bool cursorLast = false;  // the cells around the frame's cursor drawn last
  // Within a row, the spans of cells to draw nearest first, not left to
  // right: the row below may be reached closer to where it starts.
  bool nearestFirst = false;
  // Saved with DECSC the first time the cursor stands there, so that a
  // jump back there later is a DECRC.
  std::optional<Spot> saveAt;
};

// The row holds, shown or to be shown, a glyph the terminal draws two
// columns wide: a change anywhere in it may shift which cell covers which,
// so where it changes it is drawn whole, left to right.
bool drawnWhole(const Painter& painter, const TermState& st, const Frame& target, int row);

// What every way of drawing from one start has in common: where each
// row's changes begin, the rows drawn whole, the colours of the changes.
struct Analysis {
  std::array<int, Frame::kRows + 1> firstChange{};  // per row; kCols + 1: none
  std::array<bool, Frame::kRows + 1> whole{};
  std::vector<int> passes;  // of the colour order
  bool apart = false;       // some row has spans apart
};

Analysis analyse(Painter& painter, const TermState& st, const Frame& target, const TermCaps& caps);

// Draws every changed cell in the plan's order; false (nothing worth
// keeping) where the plan would come to the same as a simpler one, or
// passes `limit` bytes.
bool paintCells(Painter& painter, const TermState& st, const Frame& target, const TermCaps& caps,
                const Plan& plan, std::size_t limit, const Analysis& analysis);

}  // namespace console::tty
