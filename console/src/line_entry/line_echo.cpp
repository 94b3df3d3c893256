/*
 * Echoes a line being entered across as many screen rows as it needs, mapping each character index
 * to a cell. rows_ lists the screen rows the line occupies, in order, and startOffset_ is where
 * index 0 falls within those rows. show redraws a changed stretch of the line and then placeCursor
 * moves the cursor. Once the line reaches the bottom row of the window, each further row scrolls
 * the window up and the remembered rows move up with it.
 */
#include "line_echo.hpp"

#include <algorithm>

#include "screen_access.hpp"

namespace console {
namespace {

constexpr std::size_t kCols = Screen::kCols;

}  // namespace

// An offset of kCols puts index 0 at the start of rows_[1], a row that makeRows adds only when
// something is shown; otherwise index 0 is the cursor's current cell.
LineEcho::LineEcho(Screen& screen, bool startsOnNextRow)
    : screen_(screen),
      startOffset_(startsOnNextRow ? kCols : static_cast<std::size_t>(screen.col() - 1)),
      rows_{screen.row()} {}

std::size_t LineEcho::rowIndexOf(std::size_t index) const {
  return (startOffset_ + index) / kCols;
}

LineEcho::Place LineEcho::cellOf(std::size_t index) const {
  const std::size_t offset = startOffset_ + index;
  // Index i lies at offset startOffset_ + i counted from the first column of rows_[0], so every
  // kCols offsets move on to the next row.
  return Place{rows_[offset / kCols], static_cast<int>(offset % kCols) + 1};
}

LineEcho::Place LineEcho::cursorPlace(std::size_t position) const {
  if (rowIndexOf(position) < rows_.size()) return cellOf(position);
  // A position past the last row already made, such as the end of a line that exactly fills its
  // rows, is clamped to the last column of the last row.
  return Place{rows_.back(), Screen::kCols};
}

void LineEcho::show(std::string_view text, std::size_t from, std::size_t oldLength) {
  // Drawing up to the old length and writing blanks past the new text erases what is left of a
  // longer previous line.
  const std::size_t end = std::max(text.size(), oldLength);
  if (from >= end) return;
  // All the rows the stretch needs are made, and any scrolling done, before the first cell is
  // drawn, so the cells computed afterwards are current.
  makeRows(rowIndexOf(end - 1) + 1);
  const ScreenAccess access(screen_);
  for (std::size_t i = from; i < end; ++i) {
    const Place place = cellOf(i);
    // The cursor is set at the first cell drawn and at the start of each row; otherwise each glyph
    // is left where the previous one put the cursor.
    if (i == from || place.col == 1) access.placeCursor(place.row, place.col);
    access.putGlyph(i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
  }
}

void LineEcho::placeCursor(std::size_t position) {
  const Place place = cursorPlace(position);
  ScreenAccess(screen_).placeCursor(place.row, place.col);
}

void LineEcho::makeRows(std::size_t count) {
  while (rows_.size() < count) {
    // The next row is the one below, until the window's last row; from then on the window scrolls
    // and that last row is reused.
    if (rows_.back() < Screen::kWindowRows) {
      rows_.push_back(rows_.back() + 1);
    } else {
      scrollUp();
      rows_.push_back(Screen::kWindowRows);
    }
  }
}

// Ending the line on the bottom rows scrolls rows 1-24; the line's rows in
// the window move up with them (row 25 stays).
void LineEcho::scrollUp() {
  // The line is ended from its lowest row so that the window scrolls by exactly one row.
  ScreenAccess(screen_).placeCursor(rows_.back(), 1);
  screen_.endLine();
  for (int& row : rows_) {
    if (row <= Screen::kWindowRows) --row;
  }
}

}  // namespace console
