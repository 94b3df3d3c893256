#pragma once
// The console's access to the operations of a Screen that no program may
// call: writing without the room test, a code shown as its glyph, an
// unchecked cursor place (line entry's echo, the label line on row 25), the
// label line switch, and the bells written text has rung, which the console
// sounds. Everyone outside the console library sees a const Screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/screen.hpp"

namespace console {

class ScreenAccess {
 public:
  explicit ScreenAccess(Screen& screen) : screen_(screen) {}

  void writeWithoutRoomTest(std::string_view s) const { screen_.writeWithoutRoomTest(s); }
  void putGlyph(std::uint8_t c) const { screen_.putGlyph(c); }
  void placeCursor(int row, int col) const { screen_.placeCursor(row, col); }
  void setLabelLine(bool on) const { screen_.setLabelLine(on); }
  std::size_t takeBells() const { return screen_.takeBells(); }

 private:
  Screen& screen_;
};

}  // namespace console
