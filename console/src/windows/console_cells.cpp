#include "windows/console_cells.hpp"

#include <algorithm>

#include "keys/cp437.hpp"

namespace console::windows {
namespace {

constexpr int kCellLines = 14;  // scan lines of the PC's character cell
constexpr std::uint8_t kColourBits = 0x7F;

// Scan lines a shape covers; a first line below the last wraps round the
// cell, which shows as a full block.
int linesOf(CursorShape shape) {
  return shape.last >= shape.first ? shape.last - shape.first + 1 : kCellLines;
}

}  // namespace

ConsoleCell consoleCellOf(const Cell& cell) {
  // Every glyph of code page 437 lies in the first plane: one UTF-16 unit.
  return {static_cast<char16_t>(tty::glyphOf(cell.ch)),
          static_cast<std::uint16_t>(cell.attr & kColourBits)};
}

int cursorPercent(CursorShape shape) {
  const int lines = std::clamp(linesOf(shape), 1, kCellLines);
  return std::max(1, (lines * 100 + kCellLines / 2) / kCellLines);
}

std::vector<Span> changedSpans(const tty::Frame* shown, const tty::Frame& target, int rows) {
  std::vector<Span> spans;
  for (int row = 1; row <= rows; ++row) {
    int first = 0;
    int last = 0;
    for (int col = 1; col <= tty::Frame::kCols; ++col) {
      if (shown && shown->at(row, col) == target.at(row, col)) continue;
      if (first == 0) first = col;
      last = col;
    }
    if (first != 0) spans.push_back({row, first, last});
  }
  return spans;
}

}  // namespace console::windows
