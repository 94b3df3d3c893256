// Line entry driven by scripted keys: the item returned, the rows shown, the
// beeps and where the cursor ends.
#include <gtest/gtest.h>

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

// A script of keys: characters as typed, extended keys by scan code.
struct Keys {
  // Each call appends keys and returns the same object, so a script chains as
  // Keys{}("AB")(ext(scan::kHome)).
  std::vector<Key> keys;
  Keys& operator()(std::string_view chars) {
    for (char c : chars) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
    return *this;
  }
  Keys& operator()(Key key) {
    keys.push_back(key);
    return *this;
  }
};

constexpr Key ext(std::uint8_t code) {
  return Key::scan(code);
}
// Keeps only the low five bits of the character: 'A' (0x41) gives 1, ']' gives 29, '\\' gives 28
// and 'H' gives 8, so ctrl('H') equals kBackspace.
constexpr Key ctrl(char letter) {
  return Key::character(static_cast<std::uint8_t>(letter & 0x1f));
}
constexpr Key kEsc = Key::character(27);
constexpr Key kTab = Key::character(9);
constexpr Key kBackspace = Key::character(8);

// The settings the card game uses: wrap on the next character, module name ZORIVAN.
console::ConsoleSettings cardGame() {
  return {.wrap = console::WrapRule::kOnNextChar, .moduleName = "ZORIVAN"};
}

struct KeyCase {
  const char* name;
  Keys typed;  // Enter follows
  std::string item;
  std::string shown;  // row 10 after the entry, trailing blanks removed
  int bells = 0;
};

// Lets gtest name a failing case instead of dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

// When s is all blanks, find_last_not_of returns npos and npos + 1 wraps to 0, so the whole string
// is erased.
std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class KeyCases : public ::testing::TestWithParam<KeyCase> {};

// The case's keys are followed by Enter (13). The prompt on row 10 is shown as "NAME? ". Row 10
// must then hold the line as typed, with quotes and blanks, not the returned item; row 11 is
// empty, the cursor is at row 11 column 1, the bells match and every key is used.
TEST_P(KeyCases, GivesItemAndShowsLine) {
  console::ScriptDevice device;
  for (Key key : GetParam().typed.keys) device.key(key);
  device.key(Key::character(13));
  console::Console con(device, cardGame());
  con.moveCursor(10, 1);
  EXPECT_EQ(con.lineEntry("NAME"), GetParam().item);
  EXPECT_EQ(rowFrom(con.screen(), 10), trimmed("NAME? " + GetParam().shown));
  EXPECT_EQ(rowFrom(con.screen(), 11), "");
  EXPECT_EQ(cursorOf(con.screen()), (Position{11, 1}));
  EXPECT_EQ(device.bells(), GetParam().bells);
  EXPECT_TRUE(device.scriptDone());
}

const std::string kCtrlA(1, '\x01');

// The item drops outer blanks but keeps inner blanks and case. A leading quote makes the item run
// to the closing quote, or to the end when unclosed, keeping commas and blanks inside. A quote
// after the first character is plain text. A typed control code outside the editing set is stored
// as its character.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeyCases,
    ::testing::Values(
        KeyCase{"Plain", Keys{}("Q2"), "Q2", "Q2"},
        KeyCase{"OuterBlanksDropped", Keys{}("  Q2  "), "Q2", "  Q2"},
        KeyCase{"InnerBlankKept", Keys{}("Q 2"), "Q 2", "Q 2"},
        KeyCase{"Quoted", Keys{}("\"Q2\""), "Q2", "\"Q2\""},
        KeyCase{"QuotedKeepsCommaAndBlanks", Keys{}(" \" A,B \"  "), " A,B ", " \" A,B \""},
        KeyCase{"QuoteUnclosedRunsToEnd", Keys{}("\"Q2 "), "Q2 ", "\"Q2"},
        KeyCase{"QuoteInsidePlainItemStays", Keys{}("Q\"2"), "Q\"2", "Q\"2"},
        KeyCase{"Empty", Keys{}, "", ""}, KeyCase{"BlanksOnly", Keys{}("   "), "", ""},
        KeyCase{"CaseKept", Keys{}("yEs"), "yEs", "yEs"},
        KeyCase{"ControlCharacterTypedAsGlyph", Keys{}("Q")(ctrl('A')), "Q" + kCtrlA, "Q" + kCtrlA},
        KeyCase{"CaseKeptInQuotes", Keys{}("\"yEs\""), "yEs", "\"yEs\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Most editing keys have a control twin: Left = Ctrl+], Right = Ctrl+\, Home = Ctrl+K, End =
// Ctrl+N, Ctrl+End = Ctrl+E, Esc = Ctrl+U, Ins = Ctrl+R. Typing overwrites unless insert is on.
// Moves, Esc and Ctrl+End turn insert off, while Del and Backspace keep it; Backspace at the start
// removes the character under the cursor. Tab types blanks to the next multiple of 8, so
// "ABCDEFGHIJ", Home, Tab blanks positions 0 to 7, giving "        IJ" and the item "IJ".
INSTANTIATE_TEST_SUITE_P(
    EditingKeys, KeyCases,
    ::testing::Values(
        KeyCase{"BackspaceRemovesBefore", Keys{}("QX2")(ext(scan::kLeft))(kBackspace), "Q2", "Q2"},
        KeyCase{"CtrlHAndCtrlBracketAreTwins", Keys{}("QX2")(ctrl(']'))(ctrl('H')), "Q2", "Q2"},
        KeyCase{"BackspaceAtStartRemovesAtPosition", Keys{}("XQ2")(ext(scan::kHome))(kBackspace),
                "Q2", "Q2"},
        KeyCase{"BackspaceOnEmptyLineDoesNothing", Keys{}(kBackspace)("Q2"), "Q2", "Q2"},
        KeyCase{"DelRemovesAtPosition",
                Keys{}("QX2")(ext(scan::kLeft))(ext(scan::kLeft))(ext(scan::kDel)), "Q2", "Q2"},
        KeyCase{"DelAtEndDoesNothing", Keys{}("Q2")(ext(scan::kDel)), "Q2", "Q2"},
        KeyCase{"LeftStopsAtStart", Keys{}("AB")(ext(scan::kHome))(ext(scan::kLeft))("X"), "XB",
                "XB"},
        KeyCase{"RightThenOverwrite", Keys{}("AB")(ext(scan::kHome))(ext(scan::kRight))("X"), "AX",
                "AX"},
        KeyCase{"CtrlBackslashIsRight", Keys{}("ABC")(ctrl('K'))(ctrl('\\'))(ctrl('\\'))("X"),
                "ABX", "ABX"},
        KeyCase{"RightStopsAtEnd", Keys{}("AB")(ext(scan::kRight))("C"), "ABC", "ABC"},
        KeyCase{"CtrlLeftToStartOfWord", Keys{}("ab--cd")(ext(scan::kCtrlLeft))("X"), "ab--Xd",
                "ab--Xd"},
        KeyCase{"CtrlBSkipsNonWordToPreviousWord", Keys{}("ab--cd")(ctrl('B'))(ctrl('B'))("X"),
                "Xb--cd", "Xb--cd"},
        KeyCase{"CtrlRightToNextWord",
                Keys{}("ab--cd ef")(ext(scan::kHome))(ext(scan::kCtrlRight))("X"), "ab--Xd ef",
                "ab--Xd ef"},
        KeyCase{"CtrlFTwiceSkipsWordAndBlank",
                Keys{}("ab--cd ef")(ext(scan::kHome))(ctrl('F'))(ctrl('F'))("X"), "ab--cd Xf",
                "ab--cd Xf"},
        KeyCase{"CtrlRightWithoutNextWordGoesToEnd",
                Keys{}("ab cd!")(ext(scan::kHome))(ctrl('F'))(ctrl('F'))("X"), "ab cd!X",
                "ab cd!X"},
        KeyCase{"HomeAndEnd", Keys{}("AB")(ext(scan::kHome))("X")(ext(scan::kEnd))("Y"), "XBY",
                "XBY"},
        KeyCase{"CtrlKAndCtrlNAreHomeAndEnd", Keys{}("AB")(ctrl('K'))("X")(ctrl('N'))("Y"), "XBY",
                "XBY"},
        KeyCase{"CtrlEndErasesToEnd",
                Keys{}("Q2XYZ")(ext(scan::kLeft))(ext(scan::kLeft))(ext(scan::kLeft))(
                    ext(scan::kCtrlEnd)),
                "Q2", "Q2"},
        KeyCase{"CtrlEErasesToEnd", Keys{}("Q2XYZ")(ctrl('K'))(ctrl('\\'))(ctrl('\\'))(ctrl('E')),
                "Q2", "Q2"},
        KeyCase{"EscEmptiesLine", Keys{}("W1 LONGER")(kEsc)("Q2"), "Q2", "Q2"},
        KeyCase{"CtrlUEmptiesLine", Keys{}("W1 LONGER")(ext(scan::kHome))(ctrl('U'))("Q2"), "Q2",
                "Q2"},
        KeyCase{"TabToNextMultipleOf8", Keys{}("A")(kTab)("B"), "A       B", "A       B"},
        KeyCase{"TabFromStopGivesEight", Keys{}("ABCDEFGH")(kTab)("I"), "ABCDEFGH        I",
                "ABCDEFGH        I"},
        KeyCase{"TabOverwritesInOverwriteMode", Keys{}("ABCDEFGHIJ")(ext(scan::kHome))(kTab), "IJ",
                "        IJ"},
        KeyCase{"TabInsertsInInsertMode",
                Keys{}("AB")(ext(scan::kHome))(ext(scan::kIns))(kTab)("C"), "CAB", "        CAB"},
        KeyCase{"InsInserts", Keys{}("Q2")(ext(scan::kHome))(ext(scan::kIns))("X"), "XQ2", "XQ2"},
        KeyCase{"CtrlRTwiceTurnsInsertOff", Keys{}("Q2")(ctrl('K'))(ctrl('R'))(ctrl('R'))("X"),
                "X2", "X2"},
        KeyCase{"MoveTurnsInsertOff",
                Keys{}("ABC")(ext(scan::kHome))(ext(scan::kIns))(ext(scan::kRight))("X"), "AXC",
                "AXC"},
        KeyCase{"EscTurnsInsertOff",
                Keys{}("AB")(ext(scan::kIns))(kEsc)("XY")(ext(scan::kHome))("Z"), "ZY", "ZY"},
        KeyCase{"CtrlEndTurnsInsertOff",
                Keys{}("ABCD")(ext(scan::kHome))(ext(scan::kIns))(ext(scan::kCtrlEnd))("XY")(
                    ext(scan::kHome))("Z"),
                "ZY", "ZY"},
        KeyCase{"DelAndBackspaceKeepInsert",
                Keys{}("ABCD")(ext(scan::kHome))(ext(scan::kIns))(ext(scan::kDel))("X")(
                    kBackspace)("YZ"),
                "YZBCD", "YZBCD"},
        KeyCase{"CtrlJDoesNothing", Keys{}("Q")(ctrl('J'))("2"), "Q2", "Q2"},
        KeyCase{"FunctionKeysIgnoredSilently",
                Keys{}("Q")(ext(scan::kF1))(ext(scan::kF10))(ext(scan::kF12))(ext(scan::kShiftF1))(
                    ext(scan::kAltF10))(ext(scan::kAltF12))("2"),
                "Q2", "Q2"},
        KeyCase{"KeysWithoutCharacterBeep",
                Keys{}("Q")(ext(scan::kUp))(ext(scan::kDown))(ext(scan::kPgUp))(
                    ext(scan::kCtrlHome))("2"),
                "Q2", "Q2", 4},
        KeyCase{"CtrlGAndCtrlLBeep", Keys{}("Q")(ctrl('G'))(ctrl('L'))("2"), "Q2", "Q2", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
