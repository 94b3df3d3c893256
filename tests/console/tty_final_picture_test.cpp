// The picture kept at the end: which pictures are kept, and where the
// cursor is left for the shell (or the next program) below it.
#include <gtest/gtest.h>

#include <string>

#include "drawing/final_picture.hpp"

namespace console::tty {
namespace {

Frame blankFrame(std::uint8_t attr) {
  Frame f;
  f.cells.fill(Cell{' ', attr});
  return f;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FinalPicture, ClearedScreensInAnyColourAreNotKept) {
  TermCaps caps;
  EXPECT_TRUE(isCleared(blankFrame(0x07), caps));
  EXPECT_TRUE(isCleared(blankFrame(0x17), caps)) << "cleared in white on blue";
  Frame withText = blankFrame(0x17);
  withText.at(21, 1) = Cell{'*', 0x17};
  EXPECT_FALSE(isCleared(withText, caps));
  // Row 25 counts only where the terminal shows it.
  Frame row25 = blankFrame(0x07);
  row25.at(25, 80) = Cell{'x', 0x07};
  caps.rows = 24;
  EXPECT_TRUE(isCleared(row25, caps));
  caps.rows = 25;
  EXPECT_FALSE(isCleared(row25, caps));
}

TEST(FinalPicture, CursorEndsBelowTheLastRowWithAGlyph) {
  struct Row {
    const char* name;
    int lastRow;   // row of the last glyph
    int termRows;  // the terminal's height
    std::string tail;
  };
  const Row rows[] = {
      {"report in the middle", 12, 25, "\x1b[13;1H"},
      {"menu down to row 23", 23, 50, "\x1b[24;1H"},
      {"glyph on the last row of a 25-row terminal: scrolls", 25, 25, "\x1b[25;1H\r\n"},
      {"glyph on row 24 of a 24-row terminal: scrolls", 24, 24, "\x1b[24;1H\r\n"},
  };
  for (const Row& row : rows) {
    TermCaps caps;
    caps.rows = row.termRows;
    Frame f = blankFrame(0x07);
    f.at(1, 1) = Cell{'A', 0x07};
    f.at(row.lastRow, 5) = Cell{'Z', 0x1E};
    f.cursorRow = 3;
    const std::string bytes = pictureOnMainScreen(f, caps);
    EXPECT_TRUE(endsWith(bytes, row.tail)) << row.name;
    EXPECT_EQ(bytes.rfind("\x1b[?7l", 0), 0u) << row.name << ": autowrap not off first";
    EXPECT_NE(bytes.find("\x1b[2J"), std::string::npos) << row.name << ": not drawn from a clear";
    EXPECT_NE(bytes.find('Z'), std::string::npos) << row.name;
  }
}

}  // namespace
}  // namespace console::tty
