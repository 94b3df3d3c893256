// The field editor's keys, each case built to catch one rule: typed on
// worksheet A (fields on rows 14, 16 and 18 from column 40), then the three
// field texts, the cursor, its shape and the beeps are checked.
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <variant>
#include <vector>

#include "finance_harness.hpp"
#include "input/key_decoder.hpp"

namespace finance_test {
namespace {

using console::scan::kF1;

struct EditorCase {
  const char* name;
  Keys keys;
  std::array<std::string, 3> fields;  // field texts, blanks after them implied
  testing_support::Position cursor;
  int bells = 0;
  int shapeFirst = 0;  // 0: full block (overwrite), 7: lower half (insert)
};

const EditorCase kCases[] = {
    {"digits_overwrite_and_advance", "123", {"123"}, {14, 43}},
    {"space_moves_right_leaving_a_blank", "1 2", {"1 2"}, {14, 43}},
    {"eleventh_digit_overwrites_the_first", "12345678905", {"5234567890"}, {14, 41}},
    {"backspace_at_1_goes_to_10", "\b", {""}, {14, 49}},
    {"backspace_deletes_nothing", "12\b", {"12"}, {14, 41}},
    {"space_at_10_goes_to_1", "123456789 ", {"123456789"}, {14, 40}},
    {"second_point_refused", "5.5.", {"5.5"}, {14, 43}, 1},
    {"point_refused_even_over_the_point", "5.5\b\b.", {"5.5"}, {14, 41}, 1},
    {"second_minus_refused", "-5-", {"-5"}, {14, 42}, 1},
    {"minus_after_digits_accepted", "12-", {"12-"}, {14, 43}},
    {"insert_keeps_cursor_on_inserted", {ins(), "123"}, {"321"}, {14, 40}, 0, 7},
    {"insert_in_the_middle", {"12\b", ins(), "9"}, {"192"}, {14, 41}, 0, 7},
    {"insert_into_full_field_refused", {"1234567890", ins(), "5"}, {"1234567890"}, {14, 40}, 1, 7},
    {"insert_with_last_character_blank_accepted",
     {"123456789", ins(), "5"},
     {"1234567895"},
     {14, 49},
     0,
     7},
    {"insert_point_twice_refused", {ins(), ".", "."}, {"."}, {14, 40}, 1, 7},
    {"ins_twice_is_overwrite_again", {ins(), ins(), "12"}, {"12"}, {14, 42}},
    {"del_at_10_blanks_the_last", {"1234567890\b", del()}, {"123456789"}, {14, 49}},
    {"del_pulls_the_rest_left", {"12345\b\b\b", del()}, {"1245"}, {14, 42}},
    {"ctrl_end_at_1_empties_the_field", {"12345\r\r\r", ctrlEnd()}, {""}, {14, 40}},
    {"ctrl_end_erases_from_the_cursor", {"12345\b\b", ctrlEnd()}, {"123"}, {14, 43}},
    {"S_acts_as_del", "123\b\b\bS", {"23"}, {14, 40}},
    {"R_acts_as_ins", "R123", {"321"}, {14, 40}, 0, 7},
    {"u_acts_as_ctrl_end", "123\b\bu", {"1"}, {14, 41}},
    {"unknown_keys_refused",
     {"a+\t", Keys::scan(console::scan::kLeft), Keys::scan(console::scan::kHome),
      Keys::scan(kF1 + 3), Keys::scan(console::scan::kPgDn)},
     {""},
     {14, 40},
     7},
    {"enter_moves_to_next_field", "1\r2\r3", {"1", "2", "3"}, {18, 41}},
    {"enter_on_last_field_goes_to_first", "1\r2\r3\r4", {"4", "2", "3"}, {14, 41}},
    {"enter_leaves_insert_mode_alone", {ins(), "1\r2"}, {"1", "2"}, {16, 40}, 0, 7},
    {"f2_empties_fields_and_ends_insert", {"12\r3", ins(), f2(), "4"}, {"4"}, {14, 41}},
    {"answer_shows_block_but_insert_goes_on", {ins(), "1", f1(), "2"}, {"21"}, {14, 40}},
    {"ins_changes_shape_in_place", {"12\b", ins()}, {"12"}, {14, 41}, 0, 7},
};

void PrintTo(const EditorCase& c, std::ostream* os) {
  *os << c.name;
}

std::string padded(const std::string& text) {
  return text + std::string(10 - text.size(), ' ');
}

class FieldEditorKeys : public ::testing::TestWithParam<EditorCase> {};

TEST_P(FieldEditorKeys, OnWorksheetA) {
  const EditorCase& c = GetParam();
  FinanceRun run;
  run.run({"a\r", c.keys});
  ASSERT_FALSE(run.endStatus.has_value());
  EXPECT_EQ(run.cells(14, 40, 10), padded(c.fields[0]));
  EXPECT_EQ(run.cells(16, 40, 10), padded(c.fields[1]));
  EXPECT_EQ(run.cells(18, 40, 10), padded(c.fields[2]));
  EXPECT_EQ(testing_support::cursorOf(run.screen()), c.cursor);
  EXPECT_EQ(run.bells(), c.bells);
  EXPECT_TRUE(run.screen().cursorVisible());
  EXPECT_EQ(run.screen().cursorShape(), (console::CursorShape{c.shapeFirst, 13}));
  EXPECT_EQ(run.screen().attribute(), 0x07) << "ordinary colours after every key";
  for (int row : {14, 16, 18}) {
    EXPECT_EQ(run.cells(row, 39, 1), " ") << "row " << row << ": nothing before the field";
    EXPECT_EQ(run.screen().cell(row, 50).attr, 0x07) << "row " << row << ": nothing after it";
    EXPECT_EQ(run.cells(row, 50, 1), " ") << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, FieldEditorKeys, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldEditor, TypedCharactersShowInFieldColours) {
  FinanceRun run;
  run.run("a\r1");
  EXPECT_EQ(run.screen().cell(14, 40).attr, 0x01);
  EXPECT_EQ(run.screen().cell(14, 39).attr, 0x07);
}

TEST(FieldEditor, OneFieldWorksheetEnterReturnsToItsStart) {
  FinanceRun run;
  run.run("c\r12\r3");
  EXPECT_EQ(run.cells(16, 40, 10), padded("32"));
  EXPECT_EQ(testing_support::cursorOf(run.screen()), (testing_support::Position{16, 41}));
}

TEST(FieldEditor, FourthFieldOfWorksheetB) {
  FinanceRun run;
  run.run("b\r1\r2\r3\r4");
  EXPECT_EQ(run.cells(17, 50, 10), padded("4"));
  EXPECT_EQ(run.row(17, 60), " Times Per Year");
}

// The plain characters ";", "<" and "=" act as F1, F2 and F3.
TEST(FieldEditor, PlainCharacterTwinsOfFunctionKeys) {
  FinanceRun computed;
  computed.run("a\r1000\r8\r10;");
  EXPECT_EQ(computed.row(20, 25), "Total Amount =  1800  Dollars");

  FinanceRun restarted;
  restarted.run("a\r1000\r8\r10;<");
  EXPECT_EQ(restarted.row(20), "");
  EXPECT_EQ(restarted.cells(14, 40, 10), padded(""));

  FinanceRun left;
  left.run("a\r1000=");
  EXPECT_EQ(left.row(4, 34), "FINANCE MENU");
}

TEST(FieldEditor, EscInTheMiddleOfTypingEndsTheProgram) {
  FinanceRun run;
  run.run(
      "a\r12\x1b"
      "34");
  ASSERT_TRUE(run.endStatus.has_value());
  EXPECT_EQ(*run.endStatus, 0);
  EXPECT_EQ(run.row(14), "") << "screen cleared";
  EXPECT_TRUE(run.screen().cursorVisible());
  EXPECT_EQ(run.screen().cursorShape(), (console::CursorShape{12, 13}));
}

// ---- refused keys coming fast ---------------------------------------------------

using namespace std::chrono_literals;
constexpr console::Duration kAutoRepeat = 33ms;  // a held key repeats 30 times a second
constexpr console::Duration kCaughtUp = 300ms;

// A refused key held for two seconds on the menu and in a field: every
// repeat beeps, and an Esc right after the last ends the program at once.
TEST(RefusedKeys, HeldForTwoSecondsLeaveNoLag) {
  constexpr int kRepeats = 60;
  const console::Duration last = (kRepeats - 1) * kAutoRepeat;
  for (const char* opening : {"", "a\r"}) {
    SCOPED_TRACE(opening);
    FinanceRun run(kProgramSettings);
    run.device.type(opening);
    for (int i = 0; i < kRepeats; ++i)
      run.device.at(i * kAutoRepeat).extended(console::scan::kRight);
    run.device.at(last).type("\x1b");
    run.run();
    ASSERT_EQ(run.endStatus, 0);
    EXPECT_LE(run.device.now(), last + kCaughtUp);
    EXPECT_EQ(run.bells(), kRepeats);
  }
}

// A paste of letters into a field: the program keeps up by dropping the
// oldest of the keys it has fallen behind on; the digits typed after the
// paste still reach the field.
TEST(RefusedKeys, APasteOfLettersIsWorkedOffAtOnce) {
  FinanceRun run(kProgramSettings);
  run.device.type("a\r12").type(std::string(295, 'x')).type("34").at(10s);
  run.run();
  EXPECT_EQ(run.cells(14, 40, 10), padded("1234"));
  EXPECT_LE(run.device.sounds().back().at, kCaughtUp) << "the last refusal";
  EXPECT_LE(run.bells(), 2 + static_cast<int>(console::Console::kTypedAheadMax));
}

// ---- characters the program cannot hold -------------------------------------------

// The keys the terminal's decoder makes of `bytes`.
std::vector<console::Key> decoded(std::string_view bytes) {
  console::tty::KeyDecoder decoder;
  std::vector<console::tty::Input> inputs;
  decoder.feed(bytes, console::Duration::zero(), inputs);
  std::vector<console::Key> keys;
  for (const console::tty::Input& in : inputs) keys.push_back(std::get<console::Key>(in));
  return keys;
}

// A euro sign, a Cyrillic letter and an emoji, typed on a UTF-8 terminal:
// code page 437 has none of them, so each is refused with the beep like any
// key the program does not take. On the menu the field is blanked; in a
// worksheet field nothing changes.
TEST(RefusedKeys, CharactersOutsideCodePage437Beep) {
  const std::vector<console::Key> foreign = decoded("\xe2\x82\xac\xd0\x96\xf0\x9f\x98\x80");
  ASSERT_EQ(foreign.size(), 3u);

  FinanceRun menu;
  menu.device.type("b");
  for (console::Key key : foreign) menu.device.key(key);
  menu.run();
  EXPECT_EQ(menu.bells(), 3);
  EXPECT_EQ(menu.screen().cell(23, 40).ch, ' ');

  FinanceRun field;
  field.device.type("a\r12");
  for (console::Key key : foreign) field.device.key(key);
  field.device.type("3");
  field.run();
  EXPECT_EQ(field.bells(), 3);
  EXPECT_EQ(field.cells(14, 40, 10), padded("123"));
}

}  // namespace
}  // namespace finance_test
