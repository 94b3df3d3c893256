/*
 * Draws a frame from an unknown terminal state, then parks the cursor under its last glyph.
 */
#include "drawing/final_picture.hpp"

#include "drawing/renderer.hpp"

namespace console::tty {
bool isCleared(const Frame& frame, const TermCaps& caps) {
  return lastRowWithGlyph(frame, caps.shownRows()) == 0;
}

std::string pictureOnMainScreen(const Frame& frame, const TermCaps& caps) {
  TermState fresh;  // nothing known: the renderer clears and paints it all
  std::string bytes = "\x1b[?7l" + render(fresh, frame, caps);
  const int below = lastRowWithGlyph(frame, caps.shownRows()) + 1;
  // E.g. 24 rows, glyph on row 24: below is 25, so CR LF from row 24 scrolls one line.
  if (below > caps.rows) {
    bytes += "\x1b[" + std::to_string(caps.rows) + ";1H\r\n";
  } else {
    bytes += "\x1b[" + std::to_string(below) + ";1H";
  }
  return bytes;
}

}  // namespace console::tty
