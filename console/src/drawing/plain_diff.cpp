/*
 * Writes a frame's changed cells in row order onto a copy of the terminal's state, through a
 * painter that appends the bytes and records its cursor jumps in the attempt. Rows are scanned in
 * full, and rows holding two-column glyphs are redrawn whole.
 */
#include "drawing/plain_diff.hpp"

#include "drawing/plan.hpp"

namespace console::tty {
namespace {

bool changed(const TermState& st, const Frame& target, int row, int col) {
  // A stale row makes every one of its cells count as changed.
  return st.stale[row - 1] || !looksSame(st.at(row, col), target.at(row, col));
}

bool rowChanged(const TermState& st, const Frame& target, int row) {
  for (int c = 1; c <= Frame::kCols; ++c) {
    if (changed(st, target, row, c)) return true;
  }
  return false;
}

}  // namespace

Attempt paintPlain(const TermState& from, const Frame& target, const TermCaps& caps) {
  Attempt a{from, {}, {}};
  Painter painter(a.state, caps, a.bytes);
  painter.noteJumps(&a.jumps);
  // Nothing known of the screen, so it is erased first.
  if (!a.state.valid) painter.clearScreen(commonBlank(target, caps));
  const TermState& st = a.state;
  for (int r = 1; r <= caps.shownRows(); ++r) {
    if (!rowChanged(st, target, r)) continue;
    // A row holding two-column glyphs is redrawn whole, left to right.
    const bool whole = drawnWhole(painter, st, target, r);
    for (int c = 1; c <= Frame::kCols; ++c) {
      if (!whole && !changed(st, target, r, c)) continue;
      const Cell cell = target.at(r, c);
      painter.glyph(r, c, cell);
      if (painter.drawnWide(cell.ch)) ++c;  // its second column is drawn with it
    }
    painter.markFresh(r);
  }
  endFrame(painter, target, caps);
  return a;
}

}  // namespace console::tty
