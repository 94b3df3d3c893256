/*
 * Rewrites every cell's glyph code to one a 7-bit terminal can show; attributes stay as they are.
 */
#include "drawing/seven_bit.hpp"

#include "keys/cp437.hpp"

namespace console::tty {

std::uint8_t sevenBitCode(std::uint8_t code, const LineDrawing& lines) {
  const char name = lineDrawingName(code);
  if (lines.has(name)) {
    // Without a code for it, even a glyph the set has falls back to ASCII.
    if (const auto line = codeOfLineDrawing(name)) return *line;
  }
  return static_cast<std::uint8_t>(asciiStandIn(code));
}

Frame sevenBitForm(const Frame& frame, const LineDrawing& lines) {
  Frame drawn = frame;
  for (Cell& cell : drawn.cells) cell.ch = sevenBitCode(cell.ch, lines);
  return drawn;
}

}  // namespace console::tty
