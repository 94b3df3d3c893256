#pragma once
// The screen model: 25 rows of 80 cells, the cursor and the current colours.
// Every text operation of the console is defined here, without a terminal.
// Rows and columns count from 1; text is a string of code page 437 codes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/colour.hpp"

namespace console {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;  // background*16 + foreground, +128 for blink
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorShape {
  int first = 12;  // scan lines of a 14-line cell, 0 at the top
  int last = 13;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

// What happens right after a character is written in column 80.
enum class WrapRule {
  kAtOnce,      // the cursor goes to column 1 of the next row at once
  kOnNextChar,  // the cursor stays in column 80 until the next character
};

// The parts of a cell's attribute byte.
namespace attr {
inline constexpr int kForeground = 0x0F;    // colour 0-15
inline constexpr int kBackgroundShift = 4;  // then colour 0-7
inline constexpr int kBackground = 0x07;
inline constexpr int kBlink = 0x80;
inline constexpr int kBlinkingForeground = 16;  // a foreground of 16-31 blinks
}  // namespace attr

inline std::uint8_t attributeOf(int foreground, int background) {
  const int blink = (foreground & attr::kBlinkingForeground) ? attr::kBlink : 0;
  return static_cast<std::uint8_t>(((background & attr::kBackground) << attr::kBackgroundShift) +
                                   (foreground & attr::kForeground) + blink);
}

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kWindowRows = 24;  // rows 1-24 scroll; row 25 never does
  static constexpr CursorShape kStandardShape{12, 13};

  explicit Screen(WrapRule rule = WrapRule::kAtOnce);

  // Reading the model.
  const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
  std::string rowText(int row) const;  // the 80 codes of a row
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursorVisible() const { return visible_; }
  CursorShape cursorShape() const { return shape_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  std::uint8_t attribute() const { return attributeOf(foreground_, background_); }
  bool labelLineOn() const { return labelLine_; }
  WrapRule wrapRule() const { return wrap_; }
  // A character stands in column 80 and the cursor waits there for the next.
  bool wrapPending() const { return pendingWrap_; }
  // Counts every change to cells or cursor; a renderer can skip an unchanged frame.
  std::uint64_t version() const { return version_; }

  // Console operations on the model. Range failures throw Failure 5 and change nothing.
  void clear();
  void moveCursor(std::optional<int> row, std::optional<int> col, std::optional<int> visible = {},
                  std::optional<int> first = {}, std::optional<int> last = {});
  void setColours(std::optional<int> foreground, std::optional<int> background);
  // Code 7 in the text rings no bell here: the screen counts it, and the
  // console takes the count and sounds it.
  void writeText(std::string_view s);  // with the room test
  void endLine();
  void writeBlanks(int n);
  void tabTo(int n);

 private:
  // The console's own operations, without a program's checks: line entry's
  // echo and the label line on row 25 (console/src/screen_access.hpp).
  friend class ScreenAccess;
  void writeWithoutRoomTest(std::string_view s);
  void putGlyph(std::uint8_t c);  // one code shown as its glyph, never a control
  void setLabelLine(bool on);
  // Puts the cursor at a position without range checks beyond clamping.
  void placeCursor(int row, int col);
  // The bells written since the last call.
  std::size_t takeBells() { return std::exchange(bells_, 0); }

  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  void writeChar(std::uint8_t c);  // one code, control codes acting
  void scrollWindow();
  void advanceRow();
  void stepRight();
  void stepLeft();
  void wrapIfPending();
  void changed() { ++version_; }

  std::array<Cell, std::size_t{kRows} * kCols> cells_{};
  WrapRule wrap_;
  int row_ = 1;
  int col_ = 1;
  bool pendingWrap_ = false;  // kOnNextChar: a character stands in column 80
  bool visible_ = true;
  CursorShape shape_ = kStandardShape;
  int foreground_ = colour::kWhite;
  int background_ = colour::kBlack;
  bool labelLine_ = false;
  std::uint64_t version_ = 0;
  std::size_t bells_ = 0;
};

}  // namespace console
