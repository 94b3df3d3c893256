#pragma once
// The screen as the Windows console's own cells: a UTF-16 glyph and an
// attribute word each, whose colour bits are the PC's own (foreground in the
// low nibble, background above it). Pure: built and tested on every platform.
#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.hpp"
#include "drawing/frame.hpp"

namespace console::windows {

struct ConsoleCell {
  char16_t glyph = u' ';
  std::uint16_t attributes = 0x07;
  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The console cell of a screen cell: the code page 437 glyph, the PC colours.
// The console has no blinking text, so the blink bit is dropped (on the
// console it would brighten the background instead).
ConsoleCell consoleCellOf(const Cell& cell);

// The console's cursor size, in percent of the cell, for a PC cursor shape:
// the share of the cell's 14 scan lines it covers (at least 1).
int cursorPercent(CursorShape shape);

// The console window's size in cells, and what of the screen it can show.
struct WindowSize {
  int rows = Screen::kRows;
  int cols = Screen::kCols;

  // Rows 1-24 at least fit, as on the terminal.
  bool bigEnough() const { return rows >= Screen::kWindowRows && cols >= Screen::kCols; }
  // Rows of the screen shown: 24 or 25.
  int shownRows() const { return rows > Screen::kWindowRows ? Screen::kRows : Screen::kWindowRows; }
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// A run of changed cells within one row, columns first to last (from 1).
struct Span {
  int row;
  int first;
  int last;
  friend bool operator==(const Span&, const Span&) = default;
};

// Where `target` differs from `shown` in rows 1 to `rows`, one span per row
// from its first changed cell to its last; every row whole without `shown`.
std::vector<Span> changedSpans(const tty::Frame* shown, const tty::Frame& target, int rows);

}  // namespace console::windows
