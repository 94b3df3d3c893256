#pragma once
// One frame as the terminal should show it: a copy of the screen model's
// cells and cursor, taken when the console presents the screen.
#include <array>

#include "console/screen.hpp"

namespace console::tty {

struct Frame {
  static constexpr int kRows = Screen::kRows;
  static constexpr int kCols = Screen::kCols;

  std::array<Cell, std::size_t{kRows} * kCols> cells{};
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = true;
  CursorShape shape = Screen::kStandardShape;

  const Cell& at(int row, int col) const { return cells[(row - 1) * kCols + (col - 1)]; }
  Cell& at(int row, int col) { return cells[(row - 1) * kCols + (col - 1)]; }
  friend bool operator==(const Frame&, const Frame&) = default;
};

inline Frame frameOf(const Screen& screen) {
  Frame f;
  for (int r = 1; r <= Frame::kRows; ++r) {
    for (int c = 1; c <= Frame::kCols; ++c) f.at(r, c) = screen.cell(r, c);
  }
  f.cursorRow = screen.row();
  f.cursorCol = screen.col();
  f.cursorVisible = screen.cursorVisible();
  f.shape = screen.cursorShape();
  return f;
}

// A cell that shows no glyph: only its background can be seen.
inline bool isBlank(const Cell& c) {
  return c.ch == ' ' || c.ch == 0;
}
inline int backgroundOf(const Cell& c) {
  return (c.attr >> 4) & 7;
}

// Whether two cells look the same on the terminal: blanks differ only by
// their background.
inline bool looksSame(const Cell& a, const Cell& b) {
  if (isBlank(a) && isBlank(b)) return backgroundOf(a) == backgroundOf(b);
  return a == b;
}

}  // namespace console::tty
