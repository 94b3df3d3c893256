// The screen as Windows console cells: glyphs and PC attributes, cursor
// sizes, the spans a frame changes, and the too-small window.
#include <gtest/gtest.h>

#include "windows/console_cells.hpp"

namespace console::windows {
namespace {

TEST(ConsoleCells, GlyphsAreCodePage437AndColoursThePcAttribute) {
  EXPECT_EQ(consoleCellOf(Cell{'A', 0x1E}), (ConsoleCell{u'A', 0x1E}));
  EXPECT_EQ(consoleCellOf(Cell{0xCD, 0x70}), (ConsoleCell{u'\u2550', 0x70}));  // double line
  EXPECT_EQ(consoleCellOf(Cell{3, 0x4F}), (ConsoleCell{u'\u2665', 0x4F}));     // heart
  EXPECT_EQ(consoleCellOf(Cell{0, 0x07}), (ConsoleCell{u' ', 0x07}));
  // Blink would be the console's bright background: dropped.
  EXPECT_EQ(consoleCellOf(Cell{'*', 0x9C}), (ConsoleCell{u'*', 0x1C}));
}

TEST(ConsoleCells, CursorShapesGiveDifferentSizes) {
  const int overwrite = cursorPercent(Screen::kStandardShape);  // two lines
  const int half = cursorPercent({7, 13});
  const int block = cursorPercent({0, 13});
  EXPECT_EQ(overwrite, 14);
  EXPECT_EQ(half, 50);
  EXPECT_EQ(block, 100);
  EXPECT_EQ(cursorPercent({13, 2}), 100);  // wraps round the cell: a block
  EXPECT_EQ(cursorPercent({13, 13}), 7);
}

TEST(ConsoleCells, SpansCoverEachChangedRowFromFirstToLastChange) {
  tty::Frame shown;
  tty::Frame target = shown;
  target.at(3, 5).ch = 'x';
  target.at(3, 70).attr = 0x1F;
  target.at(25, 80).ch = 'y';
  EXPECT_EQ(changedSpans(&shown, target, 25), (std::vector<Span>{{3, 5, 70}, {25, 80, 80}}));
  EXPECT_EQ(changedSpans(&shown, target, 24), (std::vector<Span>{{3, 5, 70}}));
  EXPECT_TRUE(changedSpans(&target, target, 25).empty());
  EXPECT_EQ(changedSpans(nullptr, target, 24).size(), 24U);
  EXPECT_EQ(changedSpans(nullptr, target, 24)[0], (Span{1, 1, 80}));
}

TEST(ConsoleCells, WindowSizesAsTheTerminalTakesThem) {
  EXPECT_TRUE((WindowSize{24, 80}.bigEnough()));
  EXPECT_EQ((WindowSize{24, 80}.shownRows()), 24);
  EXPECT_EQ((WindowSize{50, 120}.shownRows()), 25);
  EXPECT_FALSE((WindowSize{25, 79}.bigEnough()));
  EXPECT_FALSE((WindowSize{23, 80}.bigEnough()));
  EXPECT_EQ(tty::tooSmallNotice(20, 40), "needs 80x24, have 40x20");
  EXPECT_EQ(tty::tooSmallNotice(20, 10), "80x24?");
  EXPECT_EQ(tty::tooSmallNotice(20, 3), "80x");
}

TEST(ConsoleCells, LastRowWithGlyphSkipsBlanksAndUnshownRows) {
  tty::Frame frame;
  EXPECT_EQ(tty::lastRowWithGlyph(frame, 25), 0);
  frame.at(7, 1).attr = 0x70;  // a coloured blank is no glyph
  EXPECT_EQ(tty::lastRowWithGlyph(frame, 25), 0);
  frame.at(7, 2).ch = 'a';
  frame.at(25, 1).ch = 'b';
  EXPECT_EQ(tty::lastRowWithGlyph(frame, 25), 25);
  EXPECT_EQ(tty::lastRowWithGlyph(frame, 24), 7);
}

}  // namespace
}  // namespace console::windows
