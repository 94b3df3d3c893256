#include "drawing/final_picture.hpp"

#include "drawing/renderer.hpp"

namespace console::tty {
namespace {

// The last shown row with a glyph on it; 0 when there is none.
int lastRowWithGlyph(const Frame& frame, const TermCaps& caps) {
  for (int r = caps.shownRows(); r >= 1; --r) {
    for (int c = 1; c <= Frame::kCols; ++c) {
      if (!isBlank(frame.at(r, c))) return r;
    }
  }
  return 0;
}

}  // namespace

bool isCleared(const Frame& frame, const TermCaps& caps) {
  return lastRowWithGlyph(frame, caps) == 0;
}

std::string pictureOnMainScreen(const Frame& frame, const TermCaps& caps) {
  TermState fresh;  // nothing known: the renderer clears and paints it all
  std::string bytes = "\x1b[?7l" + render(fresh, frame, caps);
  const int below = lastRowWithGlyph(frame, caps) + 1;
  if (below > caps.rows) {
    bytes += "\x1b[" + std::to_string(caps.rows) + ";1H\r\n";
  } else {
    bytes += "\x1b[" + std::to_string(below) + ";1H";
  }
  return bytes;
}

}  // namespace console::tty
