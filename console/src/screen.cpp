/*
 * Keeps a grid of cells with a cursor, colours and a pending-wrap state, and writes bytes into it
 * as a console shows them. writeChar turns control codes into bells, tabs, line ends, clearing or
 * cursor steps, and passes other bytes to putGlyph. At the last column, WrapRule either advances
 * at once or sets pendingWrap_. The next glyph or movement then resolves pendingWrap_. advanceRow
 * scrolls the window from its last row, and each visible change calls changed().
 */
#include "console/screen.hpp"

#include <algorithm>

#include "console/failure.hpp"
#include "console/key.hpp"

namespace console {
namespace {

// An absent value always passes, so only the arguments given are checked.
bool inRange(const std::optional<int>& value, int low, int high) {
  return !value || (*value >= low && *value <= high);
}

}  // namespace

Screen::Screen(WrapRule rule) : wrap_(rule) {
  cells_.fill(Cell{' ', attribute()});
}

std::string Screen::rowText(int row) const {
  std::string text(kCols, ' ');
  for (int col = 1; col <= kCols; ++col) text[col - 1] = static_cast<char>(cell(row, col).ch);
  return text;
}

void Screen::clear() {
  cells_.fill(Cell{' ', attribute()});
  row_ = 1;
  col_ = 1;
  pendingWrap_ = false;
  changed();
}

void Screen::moveCursor(std::optional<int> row, std::optional<int> col, std::optional<int> visible,
                        std::optional<int> first, std::optional<int> last) {
  // With the label line on, the cursor cannot be moved into its row.
  const int lastRow = labelLine_ ? kWindowRows : kRows;
  if (!inRange(row, 1, lastRow) || !inRange(col, 1, kCols) || !inRange(visible, 0, 255) ||
      !inRange(first, 0, 31) || !inRange(last, 0, 31)) {
    throw illegalFunctionCall();
  }
  if (row) row_ = *row;
  if (col) col_ = *col;
  if (row || col) pendingWrap_ = false;
  if (visible) visible_ = *visible != 0;
  // When only first is given, last is set equal to it.
  if (first)
    shape_ = CursorShape{*first, last.value_or(*first)};
  else if (last)
    shape_.last = *last;
  changed();
}

void Screen::setColours(std::optional<int> foreground, std::optional<int> background) {
  if (!inRange(foreground, 0, 31) || !inRange(background, 0, 15)) throw illegalFunctionCall();
  if (foreground) foreground_ = *foreground;
  if (background) background_ = *background;
}

void Screen::writeText(std::string_view s) {
  if (s.empty()) return;
  const int room = kCols + 1 - col_;
  // room counts the columns from the cursor to the end. For example, at col_ = kCols - 4, room is
  // 5, so a 6-character text starts a new line first. From column 1, a long text simply wraps.
  if (static_cast<int>(s.size()) > room && col_ != 1) endLine();
  writeWithoutRoomTest(s);
}

void Screen::writeWithoutRoomTest(std::string_view s) {
  for (char c : s) writeChar(static_cast<std::uint8_t>(c));
}

void Screen::writeChar(std::uint8_t c) {
  switch (c) {
    case ch::kBell:
      ++bells_;
      return;
    case ch::kTab:
      do putGlyph(' ');
      while (((pendingWrap_ ? kCols + 1 : col_) - 1) % 8 != 0);
      return;
    case ch::kLineFeed:
    case ch::kEnter:
      endLine();
      return;
    case ch::kFormFeed:
      clear();
      return;
    case ch::kCursorRight:
      stepRight();
      return;
    case ch::kCursorLeft:
      stepLeft();
      return;
    default:
      putGlyph(c);
  }
}

void Screen::putGlyph(std::uint8_t c) {
  wrapIfPending();
  cells_[index(row_, col_)] = Cell{c, attribute()};
  if (col_ < kCols)
    ++col_;
  else if (wrap_ == WrapRule::kAtOnce)
    advanceRow();
  else
    pendingWrap_ = true;
  changed();
}

void Screen::endLine() {
  pendingWrap_ = false;
  advanceRow();
  changed();
}

void Screen::writeBlanks(int n) {
  // Negative counts write nothing; n = kCols + 3 writes 3 blanks.
  for (int i = std::max(n, 0) % kCols; i > 0; --i) putGlyph(' ');
}

void Screen::tabTo(int n) {
  // The target is folded into 1..kCols: n = kCols + 5 gives 5, and n <= 0 gives 1. A cursor
  // already past the target starts a new line first.
  const int target = (std::max(n, 1) - 1) % kCols + 1;
  if ((pendingWrap_ ? kCols + 1 : col_) > target) endLine();
  while (col_ < target) putGlyph(' ');
}

void Screen::setLabelLine(bool on) {
  if (labelLine_ && !on) {
    // Turning the label line off blanks the last row.
    std::fill(cells_.begin() + index(kRows, 1), cells_.end(), Cell{' ', attribute()});
  }
  labelLine_ = on;
  changed();
}

void Screen::placeCursor(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  pendingWrap_ = false;
  changed();
}

void Screen::scrollWindow() {
  // Rows 2 to kWindowRows move up one row and the last window row is blanked; rows below the
  // window are untouched.
  const auto windowEnd = cells_.begin() + std::ptrdiff_t{kWindowRows} * kCols;
  std::copy(cells_.begin() + kCols, windowEnd, cells_.begin());
  std::fill(windowEnd - kCols, windowEnd, Cell{' ', attribute()});
}

// Column 1 of the next row; from row 24 or 25 the window scrolls instead.
void Screen::advanceRow() {
  col_ = 1;
  if (row_ >= kWindowRows) {
    scrollWindow();
    row_ = kWindowRows;
  } else {
    ++row_;
  }
}

void Screen::stepRight() {
  if (pendingWrap_ || col_ == kCols) {
    pendingWrap_ = false;
    advanceRow();
  } else {
    ++col_;
  }
  changed();
}

void Screen::stepLeft() {
  if (pendingWrap_) {
    pendingWrap_ = false;
    // Undoing a pending wrap puts the cursor at column kCols - 1. At row 1, column 1, nothing
    // moves.
    col_ = kCols - 1;
  } else if (col_ > 1) {
    --col_;
  } else if (row_ > 1) {
    --row_;
    col_ = kCols;
  }
  changed();
}

void Screen::wrapIfPending() {
  if (!pendingWrap_) return;
  pendingWrap_ = false;
  advanceRow();
}

}  // namespace console
