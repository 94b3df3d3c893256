#pragma once
// One frame as the terminal should show it: a copy of the screen model's
// cells and cursor, taken when the console presents the screen.
#include <algorithm>
#include <array>
#include <string>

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

// The last of rows 1 to `rows` with a glyph on it; 0 when there is none.
inline int lastRowWithGlyph(const Frame& frame, int rows) {
  for (int r = std::min(rows, Frame::kRows); r >= 1; --r) {
    for (int c = 1; c <= Frame::kCols; ++c) {
      if (!isBlank(frame.at(r, c))) return r;
    }
  }
  return 0;
}

// What a window too small for the screen shows in its place: the size it
// needs and has, or as much of a short form as fits.
inline std::string tooSmallNotice(int rows, int cols) {
  std::string full = "needs 80x24, have " + std::to_string(cols) + 'x' + std::to_string(rows);
  if (static_cast<int>(full.size()) <= cols) return full;
  const std::string shortText = "80x24?";
  return shortText.substr(0, static_cast<std::size_t>(std::max(cols, 0)));
}

// Whether two cells look the same on the terminal: blanks differ only by
// their background.
inline bool looksSame(const Cell& a, const Cell& b) {
  if (isBlank(a) && isBlank(b)) return backgroundOf(a) == backgroundOf(b);
  return a == b;
}

}  // namespace console::tty
