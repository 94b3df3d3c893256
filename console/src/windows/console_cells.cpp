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

std::string tooSmallNotice(WindowSize size) {
  std::string full =
      "needs 80x24, have " + std::to_string(size.cols) + 'x' + std::to_string(size.rows);
  if (static_cast<int>(full.size()) <= size.cols) return full;
  return std::string("80x24?").substr(0, static_cast<std::size_t>(std::max(size.cols, 0)));
}

int lastRowWithGlyph(const tty::Frame& frame, WindowSize size) {
  for (int row = size.shownRows(); row >= 1; --row) {
    for (int col = 1; col <= tty::Frame::kCols; ++col) {
      if (!tty::isBlank(frame.at(row, col))) return row;
    }
  }
  return 0;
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
