// Line entry on the screen: the retry after a refused line, a line over two
// rows, scrolling at the bottom, the length limit, Ctrl+C and the cursor.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/script_device.hpp"
#include "screen_text.hpp"

using console::Key;
using testing_support::cursorOf;
using testing_support::Position;
using testing_support::rowFrom;
namespace scan = console::scan;

namespace {

// Each control key is sent as a plain character code, while Home, Del, Ins and the arrows below go
// through Key::scan instead.
constexpr Key kEnter = Key::character(13);
constexpr Key kEsc = Key::character(27);
constexpr Key kTab = Key::character(9);
constexpr Key kBackspace = Key::character(8);
constexpr Key kCtrlC = Key::character(3);
constexpr Key kCtrlT = Key::character(20);
// The shortest pause that still counts as a gap: line entry finds no key waiting, presents the
// screen, and RecordingDevice records the cursor at that moment.
constexpr console::Duration kGap = std::chrono::milliseconds(1);

// Records the cursor each time the screen is shown, that is whenever line
// entry waits for a key that has not come yet (a gap in the script).
class RecordingDevice : public console::ScriptDevice {
 public:
  // One snapshot per present call. Tests can then check where the cursor stood, its shape and
  // whether it showed while typing, even after the line has ended.
  struct Shown {
    Position cursor;
    console::CursorShape shape;
    bool visible;
  };
  // Passes the screen on to the script device first, so its own handling is kept, then appends the
  // snapshot; tests read shown in the order the screen was presented.
  void present(const console::Screen& screen) override {
    ScriptDevice::present(screen);
    shown.push_back({cursorOf(screen), screen.cursorShape(), screen.cursorVisible()});
  }
  // Enter after a gap, so that the cursor before it is recorded.
  RecordingDevice& enterAfterGap() {
    gap(kGap).key(kEnter);
    return *this;
  }
  std::vector<Shown> shown;
};

class LineEntryScreen : public ::testing::Test {
 protected:
  const console::Screen& screen() const { return con.screen(); }
  // Queues the characters on the device and returns it, so a test can chain gap, key or
  // enterAfterGap straight after the typing.
  RecordingDevice& type(std::string_view chars) {
    device.type(chars);
    return device;
  }
  // The cursor at the last wait before Enter; with nothing ever presented it falls back to {0, 0},
  // which no expected position here equals, so a missing wait shows up as a failed comparison.
  Position lastShownCursor() const {
    return device.shown.empty() ? Position{0, 0} : device.shown.back().cursor;
  }

  RecordingDevice device;
  // With kOnNextChar, writing into column 80 leaves the cursor there and only the next character
  // moves to the next row; the column-80 tests below depend on this.
  console::Console con{device, {.wrap = console::WrapRule::kOnNextChar, .moduleName = "ZORIVAN"}};
};

// ---- refused lines -----------------------------------------------------------

class RefusedLines : public LineEntryScreen, public ::testing::WithParamInterface<const char*> {};

// Each parameter is a line that lineEntry refuses. Redo from start goes on the next row, the
// prompt is asked again below, and only the accepted Q2 is returned. Starting in column 30 shows
// that the first prompt keeps its column while the retry starts in column 1.
TEST_P(RefusedLines, RedoFromStartThenAskAgainOnNewRow) {
  device.line(GetParam()).line("Q2");
  con.moveCursor(10, 30);
  EXPECT_EQ(con.lineEntry("PLAY"), "Q2");
  EXPECT_EQ(rowFrom(screen(), 10, 30), std::string("PLAY? ") + GetParam());
  EXPECT_EQ(rowFrom(screen(), 11), "Redo from start");
  EXPECT_EQ(rowFrom(screen(), 12), "PLAY? Q2");
  EXPECT_EQ(cursorOf(screen()), (Position{13, 1}));
  EXPECT_EQ(device.bells(), 0);
}

// The refused lines are: two items, a comma alone, a trailing comma, blanks before a comma, text
// after a closing quote, a trailing comma after a quote, and quotes that do not close cleanly.
INSTANTIATE_TEST_SUITE_P(LineEntry, RefusedLines,
                         ::testing::Values("Q2,W1", ",", "Q2,", "  ,Q2", "\"Q2\" X", "\"Q2\",",
                                           "\"Q2\"\"", "\"A\"B\""));

// Five rows of output plus the cursor row would need rows 22 to 27, but the scrolling window ends
// at row 24. It therefore scrolls three times, and the first prompt ends on row 19.
TEST_F(LineEntryScreen, RefusedTwiceAsksThreeTimesScrollingAtBottom) {
  device.line(",").line(",").line("E3");
  con.moveCursor(22, 1);
  EXPECT_EQ(con.lineEntry("X"), "E3");
  EXPECT_EQ(rowFrom(screen(), 19), "X? ,");
  EXPECT_EQ(rowFrom(screen(), 20), "Redo from start");
  EXPECT_EQ(rowFrom(screen(), 21), "X? ,");
  EXPECT_EQ(rowFrom(screen(), 22), "Redo from start");
  EXPECT_EQ(rowFrom(screen(), 23), "X? E3");
  EXPECT_EQ(cursorOf(screen()), (Position{24, 1}));
}

// ---- prompt and a line over two rows ----------------------------------------

TEST_F(LineEntryScreen, PromptHasNoRoomTest) {
  // From column 70 only 11 columns remain, so the prompt with its "? " breaks after ANOTHER GAM,
  // and "E? " starts row 6 before the typed Y.
  device.line("Y");
  con.moveCursor(5, 70);
  EXPECT_EQ(con.lineEntry("ANOTHER GAME"), "Y");
  EXPECT_EQ(rowFrom(screen(), 5, 70), "ANOTHER GAM");
  EXPECT_EQ(rowFrom(screen(), 6), "E? Y");
}

// Seventy P's and "? " fill columns 1 to 72, leaving 8 columns on row 10, so the 20-character test
// line has to span two rows.
const std::string kPrompt70(70, 'P');  // the typed line starts in column 73

// One editing sequence applied after typing A to T behind kPrompt70, with the text expected on
// each row and the cursor at the last wait before Enter.
struct SpanCase {
  const char* name;
  std::vector<Key> keys;
  std::string firstRow;  // columns 73-80
  std::string secondRow;
  Position cursor;    // before Enter
  // Defaults to 12 because the line still reaches row 11; the cases that leave the line within row
  // 10 set 11.
  int rowAfter = 12;  // the row below the typed line
};

// Gives gtest the case name for failure messages instead of a byte dump of the struct.
void PrintTo(const SpanCase& c, std::ostream* out) {
  *out << c.name;
}

class SpanCases : public LineEntryScreen, public ::testing::WithParamInterface<SpanCase> {};

// Runs the keys after the typed text, then Enter after a gap so the cursor before Enter is
// recorded, and finally checks both rows and where the cursor lands below the line.
TEST_P(SpanCases, BothRowsFollowTheLine) {
  type("ABCDEFGHIJKLMNOPQRST");  // 8 on the first row, 12 on the second
  for (Key key : GetParam().keys) device.key(key);
  device.enterAfterGap();
  con.moveCursor(10, 1);
  con.lineEntry(kPrompt70);
  EXPECT_EQ(lastShownCursor(), GetParam().cursor);
  // The row also holds the typed text after column 72, so only the first 72 columns are compared
  // with the prompt.
  EXPECT_EQ(screen().rowText(10).substr(0, 72), kPrompt70 + "? ");
  EXPECT_EQ(rowFrom(screen(), 10, 73), GetParam().firstRow);
  EXPECT_EQ(rowFrom(screen(), 11), GetParam().secondRow);
  EXPECT_EQ(cursorOf(screen()), (Position{GetParam().rowAfter, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    LineEntry, SpanCases,
    ::testing::Values(
        SpanCase{"Typed", {}, "ABCDEFGH", "IJKLMNOPQRST", {11, 13}},
        SpanCase{"DelAtStartPullsSecondRowBack",
                 {Key::scan(scan::kHome), Key::scan(scan::kDel)},
                 "BCDEFGHI",
                 "JKLMNOPQRST",
                 {10, 73}},
        SpanCase{"InsertPushesIntoSecondRow",
                 {Key::scan(scan::kHome), Key::scan(scan::kIns), Key::character('X'),
                  Key::character('Y')},
                 "XYABCDEF",
                 "GHIJKLMNOPQRST",
                 {10, 75}},
        SpanCase{"BackspaceAcrossRowBoundary",
                 {Key::scan(scan::kHome), Key::scan(scan::kCtrlRight), Key::scan(scan::kLeft),
                  Key::scan(scan::kLeft), Key::scan(scan::kLeft), Key::scan(scan::kLeft),
                  Key::scan(scan::kLeft), Key::scan(scan::kLeft), Key::scan(scan::kLeft),
                  Key::scan(scan::kLeft), Key::scan(scan::kLeft), Key::scan(scan::kLeft),
                  Key::scan(scan::kLeft), Key::scan(scan::kLeft), kBackspace},
                 "ABCDEFGI",
                 "JKLMNOPQRST",
                 {10, 80}},
        SpanCase{"CtrlEndInFirstRowBlanksSecond",
                 {Key::scan(scan::kHome), Key::scan(scan::kRight), Key::scan(scan::kCtrlEnd)},
                 "A",
                 "",
                 {10, 74},
                 11},
        SpanCase{"EscBlanksBothRows", {kEsc}, "", "", {10, 73}, 11},
        SpanCase{"WordMovesCrossRows",
                 {Key::character(' '), Key::character('Z'), Key::scan(scan::kCtrlLeft),
                  Key::scan(scan::kCtrlLeft)},
                 "ABCDEFGH",
                 "IJKLMNOPQRST Z",
                 {10, 73}}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight characters fill columns 73 to 80 exactly. The cursor waits in column 80 rather than moving
// to row 11, yet Enter still ends the entry at the start of row 11.
TEST_F(LineEntryScreen, LineEndingInColumn80KeepsCursorThereAndEndsOneRowDown) {
  type("ABCDEFGH").enterAfterGap();
  con.moveCursor(10, 1);
  EXPECT_EQ(con.lineEntry(kPrompt70), "ABCDEFGH");
  EXPECT_EQ(lastShownCursor(), (Position{10, 80}));
  EXPECT_EQ(rowFrom(screen(), 10, 73), "ABCDEFGH");
  EXPECT_EQ(cursorOf(screen()), (Position{11, 1}));
}

// A 78-character prompt plus "? " ends in column 80, so the first wait shows the cursor there. The
// first typed character starts row 11, and Esc returns to row 11, column 1, not to row 10.
TEST_F(LineEntryScreen, PromptEndingInColumn80StartsLineOnNextRow) {
  device.gap(kGap);
  type("Q2").gap(kGap).key(kEsc).gap(kGap).type("W1");
  device.enterAfterGap();
  con.moveCursor(10, 1);
  EXPECT_EQ(con.lineEntry(std::string(78, 'P')), "W1");
  // Four waits in all: before any key, after Q2, after Esc, and after W1.
  ASSERT_EQ(device.shown.size(), 4u);
  EXPECT_EQ(device.shown[0].cursor, (Position{10, 80}));  // waiting, as after write text
  EXPECT_EQ(device.shown[1].cursor, (Position{11, 3}));
  EXPECT_EQ(device.shown[2].cursor, (Position{11, 1}));  // Esc: back where the line started
  EXPECT_EQ(rowFrom(screen(), 10, 79), "?");
  EXPECT_EQ(rowFrom(screen(), 11), "W1");
  EXPECT_EQ(cursorOf(screen()), (Position{12, 1}));
}

// ---- scrolling -----------------------------------------------------------------

TEST_F(LineEntryScreen, LinePastBottomScrollsWindowAndKeepsItsRows) {
  // TOP on row 1 reveals whether the window scrolled, and ROW 25 reveals that row 25 lies outside
  // the scroll.
  con.moveCursor(1, 1);
  con.writeText("TOP");
  con.moveCursor(25, 1);
  con.writeText("ROW 25");
  // Twenty characters need a row below row 24, so the window scrolls once while typing: the prompt
  // moves to row 23, and the typing ends at row 24, column 13. Backspacing to ABCDE does not
  // scroll back, so Home lands on row 23, column 73.
  type("ABCDEFGHIJKLMNOPQRST").gap(kGap);
  for (int i = 0; i < 15; ++i) device.key(kBackspace);
  device.key(Key::scan(scan::kHome));
  device.enterAfterGap();
  con.moveCursor(24, 1);
  EXPECT_EQ(con.lineEntry(kPrompt70), "ABCDE");
  EXPECT_EQ(device.shown[0].cursor, (Position{24, 13}));  // after the typing, one row up
  EXPECT_EQ(lastShownCursor(), (Position{23, 73}));
  EXPECT_EQ(rowFrom(screen(), 1), "");  // "TOP" scrolled away
  EXPECT_EQ(screen().rowText(23).substr(0, 72), kPrompt70 + "? ");
  EXPECT_EQ(rowFrom(screen(), 23, 73), "ABCDE");
  EXPECT_EQ(rowFrom(screen(), 24), "");  // the shrunk line's second row
  EXPECT_EQ(rowFrom(screen(), 25), "ROW 25");
  EXPECT_EQ(cursorOf(screen()), (Position{24, 1}));
}

// From row 25, below the window, the prompt and eight x's fill row 25. The last two x's continue
// on row 24, where the cursor waits at column 3. Enter then scrolls the window one row, leaving
// them on row 23 and the cursor at row 24, column 1, while row 25 stays put.
TEST_F(LineEntryScreen, LineStartingOnRow25ContinuesOnRow24) {
  type(std::string(10, 'x')).enterAfterGap();
  con.moveCursor(25, 1);
  EXPECT_EQ(con.lineEntry(kPrompt70), std::string(10, 'x'));
  EXPECT_EQ(rowFrom(screen(), 25), kPrompt70 + "? xxxxxxxx");
  EXPECT_EQ(rowFrom(screen(), 23), "xx");
  EXPECT_EQ(lastShownCursor(), (Position{24, 3}));
  EXPECT_EQ(cursorOf(screen()), (Position{24, 1}));
}

// ---- the longest line ------------------------------------------------------------

// The line starts with a quote, so that the item is the line without it,
// trailing blanks included.
struct LimitCase {
  const char* name;
  std::vector<Key> keys;  // after the quote and 249 'x'
  std::string tail;       // the line from index 248 on
  // How many keys were refused with a bell.
  int bells;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.name;
}

class LimitCases : public LineEntryScreen, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitCases, LineStopsAt255) {
  // The quote and 249 x's make 250 characters, so five more reach 255; index 248 onward therefore
  // starts with the last two x's.
  type("\"" + std::string(249, 'x'));
  for (Key key : GetParam().keys) device.key(key);
  device.key(kEnter);
  con.moveCursor(2, 1);
  // lineEntry returns the item without its opening quote, so the quote is put back to measure the
  // whole line.
  const std::string line = "\"" + con.lineEntry("N");
  EXPECT_LE(line.size(), 255u);
  EXPECT_EQ(line.substr(248), GetParam().tail);
  EXPECT_EQ(device.bells(), GetParam().bells);
  // "N? " and the line: rows 2 to 4 and the start of row 5.
  EXPECT_EQ(screen().rowText(5).substr(0, line.size() - 237), line.substr(237));
  // "N? " takes 3 columns, so 237 line characters fill rows 2 to 4 and the rest starts at column 1
  // of row 5; after those the row must be blank.
  EXPECT_EQ(rowFrom(screen(), 5, static_cast<int>(line.size()) - 236), "");
}

// One character key per byte, cast through uint8_t so that bytes above 127 do not become negative
// codes.
std::vector<Key> chars(std::string_view s) {
  std::vector<Key> keys;
  for (char c : s) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return keys;
}

// Traced: f, g and h are each refused once the line holds 255. Left then Z overwrites e without
// growing the line, but with Ins on, Z would be the 256th and is refused. Tab adds five blanks to
// reach 255, and the case expects two bells, one of them for the refused y.
INSTANTIATE_TEST_SUITE_P(
    LineEntry, LimitCases,
    ::testing::Values(LimitCase{"The256thRefused", chars("abcdef"), "xxabcde", 1},
                      LimitCase{"TypedAfterRefusalStillRefused", chars("abcdefgh"), "xxabcde", 3},
                      LimitCase{"OverwriteAtFullLineAllowed",
                                [] {
                                  auto k = chars("abcde");
                                  k.push_back(Key::scan(scan::kLeft));
                                  k.push_back(Key::character('Z'));
                                  return k;
                                }(),
                                "xxabcdZ", 0},
                      LimitCase{"InsertAtFullLineRefused",
                                [] {
                                  auto k = chars("abcde");
                                  k.push_back(Key::scan(scan::kLeft));
                                  k.push_back(Key::scan(scan::kIns));
                                  k.push_back(Key::character('Z'));
                                  return k;
                                }(),
                                "xxabcde", 1},
                      LimitCase{"TabStopsAtTheLimit", {kTab, Key::character('y')}, "xx     ", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- refused keys coming fast -------------------------------------------------------

// An Up arrow held for two seconds, 30 repeats a second: each beeps, and the
// Enter right after the last is taken at once.
TEST_F(LineEntryScreen, ARefusedKeyHeldForTwoSecondsLeavesNoLag) {
  using namespace std::chrono_literals;
  // 60 repeats 33 ms apart: the last Up and the Enter both come at 59 * 33 = 1947 ms.
  constexpr int kRepeats = 60;
  constexpr console::Duration kAutoRepeat = 33ms;
  const console::Duration last = (kRepeats - 1) * kAutoRepeat;
  type("Q2");
  for (int i = 0; i < kRepeats; ++i) device.at(i * kAutoRepeat).key(Key::scan(scan::kUp));
  device.at(last).key(kEnter);
  EXPECT_EQ(con.lineEntry("N"), "Q2");
  // The clock may run at most 300 ms past the Enter, so 60 refused keys must not build up a
  // backlog.
  EXPECT_LE(device.now(), last + 300ms);
  EXPECT_EQ(device.bells(), kRepeats);
}

// A paste longer than a line: the 255 characters that fit are kept, and
// of the refused rest only the newest keys wait, so the Enter ending the
// paste is taken within moments.
TEST_F(LineEntryScreen, APasteLongerThanALineCatchesUpAtOnce) {
  using namespace std::chrono_literals;
  // 295 characters are 40 more than the 255 that fit.
  type(std::string(295, 'x')).key(kEnter);
  con.moveCursor(2, 1);
  EXPECT_EQ(con.lineEntry("N"), std::string(255, 'x'));
  EXPECT_LE(device.now(), 300ms);
  // Bells stay within kTypedAheadMax plus two, since refused keys beyond those left waiting are
  // dropped without one.
  EXPECT_LE(device.bells(), 2 + static_cast<int>(console::Console::kTypedAheadMax));
}

// ---- Ctrl+C, Ctrl+T, the cursor ----------------------------------------------------

TEST_F(LineEntryScreen, CtrlCWritesBreakAndEndsAfterAKey) {
  // Left, then Ctrl+C: *Break* appears after Q2 at the line's end, not at the cursor. XYZ, queued
  // before the gap, is discarded, and K after the gap is the key taken by the Hit any key wait.
  type("Q2").key(Key::scan(scan::kLeft)).key(kCtrlC).type("XYZ").gap(kGap).type("K");
  con.moveCursor(10, 1);
  try {
    con.lineEntry("PLAY");
    FAIL() << "line entry returned";
  } catch (const console::ProgramEnd& end) {
    EXPECT_NE(end.status, 0);
  }
  EXPECT_EQ(rowFrom(screen(), 10), "PLAY? Q2*Break*");
  EXPECT_EQ(rowFrom(screen(), 11), "Hit any key to return to system");
  EXPECT_EQ(cursorOf(screen()), (Position{12, 1}));
  EXPECT_TRUE(device.scriptDone());  // XYZ thrown away, K taken by the wait
}

// The prompt reaches column 72 and ABC column 75, so the 7 characters of *Break* would pass column
// 80; it starts row 11 instead.
TEST_F(LineEntryScreen, CtrlCNearColumn80PutsBreakOnNextRow) {
  type("ABC").key(kCtrlC).gap(kGap).type("K");
  con.moveCursor(10, 1);
  EXPECT_THROW(con.lineEntry(kPrompt70), console::ProgramEnd);
  EXPECT_EQ(rowFrom(screen(), 10, 73), "ABC");
  EXPECT_EQ(rowFrom(screen(), 11), "*Break*");
}

// Each Ctrl+T toggles the label line without a bell: one press turns it on during the first entry,
// and three more during the second leave it off.
TEST_F(LineEntryScreen, CtrlTSwitchesLabelLine) {
  device.key(kCtrlT).line("Y").key(kCtrlT).key(kCtrlT).key(kCtrlT).line("N");
  EXPECT_EQ(con.lineEntry("A"), "Y");
  EXPECT_TRUE(screen().labelLineOn());
  EXPECT_EQ(con.lineEntry("B"), "N");
  EXPECT_FALSE(screen().labelLineOn());
  EXPECT_EQ(device.bells(), 0);
}

TEST_F(LineEntryScreen, CursorShownWhileTypingWithInsertShapeThenRestored) {
  // The cursor is hidden beforehand; line entry shows it while waiting and hides it again
  // afterwards, as the final checks require.
  con.moveCursor(std::nullopt, std::nullopt, 0);
  // Three waits: after A, after the first Ins (insert shape), and after the second Ins (standard
  // shape again).
  type("A").gap(kGap).key(Key::scan(scan::kIns)).gap(kGap).key(Key::scan(scan::kIns)).gap(kGap);
  device.key(kEnter);
  con.lineEntry("S");
  ASSERT_EQ(device.shown.size(), 3u);
  EXPECT_TRUE(device.shown[0].visible);
  EXPECT_EQ(device.shown[0].shape, console::Screen::kStandardShape);
  EXPECT_NE(device.shown[1].shape, console::Screen::kStandardShape);
  EXPECT_EQ(device.shown[2].shape, console::Screen::kStandardShape);
  EXPECT_FALSE(screen().cursorVisible());
  EXPECT_EQ(screen().cursorShape(), console::Screen::kStandardShape);
}

}  // namespace
