#include "drawing/wide_glyphs.hpp"

#include "keys/cp437.hpp"

namespace console::tty {
namespace {

constexpr std::uint8_t kFullBlock = 0xDB;
constexpr std::uint8_t kLeftHalf = 0xDD;
constexpr std::uint8_t kRightHalf = 0xDE;
constexpr std::uint8_t kDarkShade = 0xB2;
constexpr std::uint8_t kLightShade = 0xB0;
constexpr std::uint8_t kBlink = 0x80;

// Puts the background in the high nibble and the foreground in the low one: fg 3 and bg 1 give
// 0x13.
std::uint8_t attrOf(int fg, int bg) {
  return static_cast<std::uint8_t>(bg << 4 | fg);
}

// The same picture in one column, if the colours allow one.
std::optional<Cell> narrowPicture(const Cell& cell) {
  const int fg = cell.attr & 15;
  const int bg = backgroundOf(cell);
  // The foreground becomes the swapped background nibble, where a value of 8 or more would set the
  // blink bit.
  if ((cell.attr & kBlink) || fg > 7) return std::nullopt;
  switch (cell.ch) {
    case kFullBlock:
      return Cell{' ', attrOf(bg, fg)};
    case kLeftHalf:
      return Cell{kRightHalf, attrOf(bg, fg)};
    case kDarkShade:
      return Cell{kLightShade, attrOf(bg, fg)};
    default:
      return std::nullopt;
  }
}

}  // namespace

Frame wideForm(const Frame& frame) {
  Frame drawn = frame;
  for (int r = 1; r <= Frame::kRows; ++r) {
    for (int c = 1; c <= Frame::kCols; ++c) {
      const Cell cell = frame.at(r, c);
      if (!isAmbiguousWidth(cell.ch)) continue;
      if (const auto picture = narrowPicture(cell)) {
        drawn.at(r, c) = *picture;
        continue;
      }
      const bool room = c < Frame::kCols;
      const Cell& right = room ? frame.at(r, c + 1) : cell;
      const bool covers =
          right == cell || (isBlank(right) && backgroundOf(right) == backgroundOf(cell));
      if (room && covers) {
        drawn.at(r, c + 1) = cell;  // the glyph's second column
        // Skips the covered cell, so a run of the glyph is drawn every other column.
        ++c;
      } else {
        drawn.at(r, c) = Cell{narrowStandIn(cell.ch), cell.attr};
      }
    }
  }
  return drawn;
}

}  // namespace console::tty
