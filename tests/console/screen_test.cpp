/*
 * Exercises an 80-column, 25-row Screen. It covers cursor movement and wrapping under the two
 * WrapRules, scrolling of rows 1 to 24 with row 25 kept, control codes, colour attributes, cursor
 * shape and visibility, and calls rejected with failure 5. Each test drives a fresh Screen through
 * its public calls. It reaches writing without a room test, the label line, bells and direct
 * cursor placement through ScreenAccess, and reads state back with cursorOf, rowFrom and cell.
 * Table cases pair a WrapRule with an action and the (row, column) where the cursor must end.
 */
#include "console/screen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/failure.hpp"
#include "screen_access.hpp"
#include "screen_text.hpp"

using console::Screen;
using console::ScreenAccess;
using console::WrapRule;
using testing_support::cursorOf;
using testing_support::Position;
using testing_support::rowFrom;

namespace {

// A fresh Screen is built with rule, act runs on it, and the final (row, column) must equal
// cursor.
struct CursorCase {
  const char* name;
  WrapRule rule;
  std::function<void(Screen&)> act;
  Position cursor;
};

class CursorCases : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorCases, EndsWhereExpected) {
  Screen screen(GetParam().rule);
  GetParam().act(screen);
  EXPECT_EQ(cursorOf(screen), GetParam().cursor);
}

// k80 exactly fills one row.
const std::string k30(30, 'x');
const std::string k80(80, 'y');

INSTANTIATE_TEST_SUITE_P(
    Screen, CursorCases,
    ::testing::Values(
        CursorCase{"TextTooLongForRowStartsNextRow",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     // From column 60, thirty characters would end in column 89. Under kAtOnce the
                     // text therefore moves to row 4 first and leaves the cursor at column 31.
                     s.moveCursor(3, 60);
                     s.writeText(k30);
                   },
                   {4, 31}},
        CursorCase{"TextThatFitsEndsInColumn80",
                   WrapRule::kOnNextChar,
                   [](Screen& s) {
                     // 51 + 30 - 1 = 80, so the text fits; kOnNextChar leaves the cursor waiting
                     // in column 80 instead of wrapping.
                     s.moveCursor(3, 51);
                     s.writeText(k30);
                   },
                   {3, 80}},
        CursorCase{"FullRowFromColumn1WrapsAtOnce",
                   WrapRule::kAtOnce,
                   [](Screen& s) { s.writeText(k80); },
                   {2, 1}},
        CursorCase{"FullRowThenEndLineAdvancesTwoRows",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     // kAtOnce already wrapped to row 2 after the 80th character, so endLine lands
                     // on row 3.
                     s.writeText(k80);
                     s.endLine();
                   },
                   {3, 1}},
        CursorCase{"FullRowThenEndLineAdvancesOneRowWhenWaiting",
                   WrapRule::kOnNextChar,
                   [](Screen& s) {
                     // The cursor still waits on row 1, so endLine moves only one row.
                     s.writeText(k80);
                     s.endLine();
                   },
                   {2, 1}},
        CursorCase{
            "TabTo27FromColumn1", WrapRule::kAtOnce, [](Screen& s) { s.tabTo(27); }, {1, 27}},
        CursorCase{"TabTo27FromColumn40EndsLineFirst",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     s.moveCursor(5, 40);
                     // A stop left of the cursor ends the line first.
                     s.tabTo(27);
                   },
                   {6, 27}},
        CursorCase{"TabToColumnBelow1CountsAs1",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     s.moveCursor(5, 40);
                     s.tabTo(-3);
                   },
                   {6, 1}},
        CursorCase{
            "TabTo107IsColumn27", WrapRule::kAtOnce, [](Screen& s) { s.tabTo(107); }, {1, 27}},
        CursorCase{
            "Blanks85WritesFive", WrapRule::kAtOnce, [](Screen& s) { s.writeBlanks(85); }, {1, 6}},
        CursorCase{"BlanksZeroAndNegativeWriteNone",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     // Zero and negative counts write nothing.
                     s.writeBlanks(0);
                     s.writeBlanks(-4);
                   },
                   {1, 1}},
        CursorCase{"BlanksHaveNoRoomTest",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     s.moveCursor(1, 78);
                     // No room test: the blanks fill columns 78 to 80 and wrap, ending at row 2,
                     // column 3.
                     s.writeBlanks(5);
                   },
                   {2, 3}},
        CursorCase{"EndLineOnRow25ScrollsToRow24",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     s.moveCursor(25, 10);
                     // endLine from row 25 scrolls the window and lands on row 24, not row 26.
                     s.endLine();
                   },
                   {24, 1}},
        CursorCase{"Code9TabsToNextStopAtLeastOneBlank",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     s.moveCursor(1, 9);
                     // Code 9 from column 9 moves on to column 17 rather than staying put.
                     s.writeText("\t");
                   },
                   {1, 17}},
        CursorCase{"Code28FromColumn80GoesToNextRow",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     s.moveCursor(2, 80);
                     // Code 28 moves right, wrapping from column 80 to the next row.
                     s.writeText("\x1c");
                   },
                   {3, 1}},
        CursorCase{"Code29FromColumn1GoesToRowAbove",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     s.moveCursor(2, 1);
                     // Code 29 moves left, wrapping from column 1 to column 80 of the row above.
                     s.writeText("\x1d");
                   },
                   {1, 80}},
        CursorCase{"Code29DoesNothingOnRow1Column1",
                   WrapRule::kAtOnce,
                   [](Screen& s) { s.writeText("\x1d"); },
                   {1, 1}},
        CursorCase{"Code13EndsTheLine",
                   WrapRule::kAtOnce,
                   [](Screen& s) {
                     s.moveCursor(4, 9);
                     // Code 13 acts like endLine.
                     s.writeText("\r");
                   },
                   {5, 1}},
        CursorCase{"Code8IsAGlyphAndMovesRight",
                   WrapRule::kAtOnce,
                   [](Screen& s) { s.writeText("\b"); },
                   {1, 2}},
        CursorCase{"WaitingCursorWrapsOnNextChar",
                   WrapRule::kOnNextChar,
                   [](Screen& s) {
                     s.writeText(k80);
                     // The waiting cursor wraps before this character, which lands in row 2,
                     // column 1.
                     ScreenAccess(s).writeWithoutRoomTest("z");
                   },
                   {2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Scrolling moves rows 2 to 24 up one and row 1's text is lost. "bottom" goes to row 23, row 24 is
// blanked with attribute 0x17 from colours 7 on 1, and row 25 is untouched.
TEST(Screen, ScrollMovesWindowUpAndKeepsRow25) {
  Screen screen;
  screen.moveCursor(1, 1);
  screen.writeText("first");
  screen.moveCursor(24, 1);
  screen.writeText("bottom");
  screen.moveCursor(25, 1);
  screen.writeText("status");
  screen.setColours(7, 1);
  screen.endLine();  // from row 25, one column past "status"
  EXPECT_EQ(rowFrom(screen, 23), "bottom");
  EXPECT_EQ(rowFrom(screen, 24), "");
  EXPECT_EQ(screen.cell(24, 1).attr, 0x17) << "the new row takes the current colours";
  EXPECT_EQ(rowFrom(screen, 25), "status");
  EXPECT_NE(rowFrom(screen, 1), "first");
}

TEST(Screen, WritingPastRow24ScrollsTheWindow) {
  Screen screen;
  screen.moveCursor(24, 75);
  // Columns 75 to 80 take six characters. The window then scrolls, so those six end up on row 23
  // and the remaining four start row 24.
  ScreenAccess(screen).writeWithoutRoomTest("abcdefghij");
  EXPECT_EQ(rowFrom(screen, 23, 75), "abcdef");
  EXPECT_EQ(rowFrom(screen, 24), "ghij");
  EXPECT_EQ(cursorOf(screen), (Position{24, 5}));
}

TEST(Screen, ControlCodesActAndOthersShowAsGlyphs) {
  Screen screen;
  // Codes 1, 3, 27 and 0xcd show as glyphs. Code 7 rings the bell and takes no cell, so the four
  // glyphs fill columns 1 to 4.
  screen.writeText(std::string("\x01\x03\x07\x1b\xcd", 5));
  EXPECT_EQ(ScreenAccess(screen).takeBells(), 1u);
  EXPECT_EQ(ScreenAccess(screen).takeBells(), 0u) << "a bell is taken once";
  EXPECT_EQ(screen.rowText(1).substr(0, 4), std::string("\x01\x03\x1b\xcd", 4));
  // Code 12 clears the screen and homes the cursor.
  screen.writeText("\f");
  EXPECT_EQ(rowFrom(screen, 1), "");
  EXPECT_EQ(cursorOf(screen), (Position{1, 1}));
}

// The expected attribute is the background's low three bits times 16 plus the foreground's low
// four bits. A foreground of 16 or more adds blink 0x80. So 20 on 9 gives 0x80 | 0x14, and keeping
// 20 with background 7 gives 0x80 | 0x74.
TEST(Screen, ColoursMakeTheAttribute) {
  Screen screen;
  screen.setColours(14, 0);
  screen.writeText("a");
  screen.setColours(16 + 4, 9);  // blinking red on blue (9 shows as 1)
  screen.writeText("b");
  screen.setColours({}, 7);  // foreground kept
  screen.writeText("c");
  EXPECT_EQ(screen.cell(1, 1).attr, 0x0e);
  EXPECT_EQ(screen.cell(1, 2).attr, 0x80 | 0x14);
  EXPECT_EQ(screen.cell(1, 3).attr, 0x80 | 0x74);
}

TEST(Screen, ClearUsesCurrentColoursAndKeepsCursorLook) {
  Screen screen;
  screen.moveCursor(5, 5, 0, 0, 13);
  screen.setColours(0, 7);
  screen.clear();
  // The far corner shows that clear fills every cell with the current attribute; 0 on 7 gives
  // 0x70.
  EXPECT_EQ(screen.cell(25, 80).attr, 0x70);
  EXPECT_EQ(cursorOf(screen), (Position{1, 1}));
  EXPECT_FALSE(screen.cursorVisible());
  EXPECT_EQ(screen.cursorShape(), (console::CursorShape{0, 13}));
}

TEST(Screen, CursorMoveKeepsOmittedValues) {
  Screen screen;
  screen.moveCursor(10, 20);
  // Empty arguments keep the current value; here the row stays 10.
  screen.moveCursor({}, 5);
  EXPECT_EQ(cursorOf(screen), (Position{10, 5}));
  screen.moveCursor({}, {}, {}, 7);
  EXPECT_EQ(screen.cursorShape(), (console::CursorShape{7, 7})) << "a first line alone is both";
  screen.moveCursor({}, {}, 1, 12, 13);
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_EQ(screen.cursorShape(), (console::CursorShape{12, 13}));
}

struct BadCall {
  const char* name;
  std::function<void(Screen&)> act;
};

class IllegalFunctionCalls : public ::testing::TestWithParam<BadCall> {};

// The test starts from a known cursor, shape and attribute. The checks after the throw then prove
// that a rejected call changes none of them, so arguments must be validated before anything is
// applied.
TEST_P(IllegalFunctionCalls, FailWithNumber5AndChangeNothing) {
  Screen screen;
  screen.moveCursor(3, 4, 1, 12, 13);
  screen.setColours(7, 0);
  try {
    GetParam().act(screen);
    FAIL() << "no failure";
  } catch (const console::Failure& failure) {
    EXPECT_EQ(failure.number(), 5);
    EXPECT_EQ(failure.text(), "Illegal function call");
  }
  EXPECT_EQ(cursorOf(screen), (Position{3, 4}));
  EXPECT_EQ(screen.cursorShape(), (console::CursorShape{12, 13}));
  EXPECT_EQ(screen.attribute(), 0x07);
}

// Ranges implied here: rows 1 to 25, with row 25 refused while the label line is on; columns 1 to
// 80; shape lines below 32; visibility not negative; foreground below 32; background below 16.
INSTANTIATE_TEST_SUITE_P(
    Screen, IllegalFunctionCalls,
    ::testing::Values(BadCall{"Row26", [](Screen& s) { s.moveCursor(26, 1); }},
                      BadCall{"Row0", [](Screen& s) { s.moveCursor(0, 1); }},
                      BadCall{"Column81", [](Screen& s) { s.moveCursor(1, 81); }},
                      BadCall{"Row25WhileLabelLineOn",
                              [](Screen& s) {
                                ScreenAccess(s).setLabelLine(true);
                                s.moveCursor(25, 1);
                              }},
                      BadCall{"ShapeLine32", [](Screen& s) { s.moveCursor(1, 1, 1, 0, 32); }},
                      BadCall{"VisibleNegative", [](Screen& s) { s.moveCursor({}, {}, -1); }},
                      BadCall{"Foreground32", [](Screen& s) { s.setColours(32, 0); }},
                      BadCall{"Background16", [](Screen& s) { s.setColours(7, 16); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Screen, Row25IsReachableWhileLabelLineOff) {
  Screen screen;
  // With the label line off by default, row 25, column 80 is a legal position.
  screen.moveCursor(25, 80);
  EXPECT_EQ(cursorOf(screen), (Position{25, 80}));
}

TEST(Screen, LabelLineOffClearsRow25) {
  Screen screen;
  const ScreenAccess access(screen);
  // placeCursor and writeWithoutRoomTest put text on row 25 while the label line is on; switching
  // the label line off must blank that row.
  access.setLabelLine(true);
  access.placeCursor(25, 1);
  access.writeWithoutRoomTest("labels");
  access.setLabelLine(false);
  EXPECT_EQ(rowFrom(screen, 25), "");
}

}  // namespace
