/*
 * Counts the backgrounds of blank shown cells to pick the blank an erase leaves, and closes each
 * frame's bytes through the painter.
 */
#include "drawing/attempt.hpp"

#include <algorithm>
#include <array>

#include "console/colour.hpp"

namespace console::tty {

Cell commonBlank(const Frame& target, const TermCaps& caps) {
  std::array<int, 8> count{};
  for (int r = 1; r <= caps.shownRows(); ++r) {
    for (int c = 1; c <= Frame::kCols; ++c) {
      if (isBlank(target.at(r, c))) ++count[backgroundOf(target.at(r, c))];
    }
  }
  // Ties go to the lowest background, as max_element keeps the first; with no blank shown, that is
  // 0.
  const int bg = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
  return Cell{' ', attributeOf(colour::kWhite, bg)};
}

void endFrame(Painter& painter, const Frame& target, const TermCaps& caps) {
  const bool shown = target.cursorVisible && target.cursorRow <= caps.shownRows();
  if (shown) {
    painter.moveTo(target.cursorRow, target.cursorCol);
    painter.cursorShape(target.shape);
  }
  painter.showCursor(shown);
  painter.leaveLineDrawing();
}

}  // namespace console::tty
