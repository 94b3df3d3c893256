// Start-up, the menu's choice entry and program end on Esc.
#include <gtest/gtest.h>

#include "finance_harness.hpp"

namespace finance_test {
namespace {

using console::scan::kF1;

const std::string kMenuTitle = "FINANCE MENU";

// One choice-entry case: a key script and what the menu or the opened worksheet must show
// afterwards. The cases that open a worksheet set choiceCell to 0, which the test then never
// reads.
struct ChoiceCase {
  const char* name;
  Keys keys;
  std::string row1;  // from column 1, trailing blanks dropped; empty: check the menu
  char choiceCell;   // row 23, column 40, when the menu is on the screen
  int bells;
};

// Row 1 of worksheet B as row() returns it: 29 blanks plus the title's own leading blank put its
// first letter in column 31.
const std::string kBTitle = std::string(29, ' ') + " COMPOUND INTEREST";
const std::string kCTitle = std::string(25, ' ') + " YEARS TO DOUBLE INVESTMENT";

const ChoiceCase kCases[] = {
    {"enter_before_any_key_refused", "\r", "", ' ', 1},
    {"lower_case_letter_opens", "b\r", kBTitle, 0, 0},
    {"upper_case_letter_opens", "B\r", kBTitle, 0, 0},
    {"the_last_key_counts", "ab\r", kBTitle, 0, 0},
    {"letter_is_shown_in_the_field", "x", "", 'x', 0},
    {"extended_key_blanks_field_and_choice",
     {"A", Keys::scan(console::scan::kUp), "\r"},
     "",
     ' ',
     2},
    {"function_key_is_extended", {Keys::scan(kF1), "\r"}, "", ' ', 2},
    {"digit_shown_then_refused", "1\r", "", ' ', 1},
    {"other_letter_refused", "n\r", "", ' ', 1},
    {"refusal_keeps_the_choice_code", "n\r\r", "", ' ', 2},
    {"backspace_shown_as_its_glyph", "\b", "", '\b', 0},
    {"bell_character_beeps", "\x07", "", ' ', 1},
    {"tab_writes_a_blank", "x\t", "", ' ', 0},
    {"f3_leaves_the_field_blank", {"c\r", Keys::scan(kF1 + 2)}, "", ' ', 0},
    {"enter_after_f3_reopens_the_worksheet_left",
     {"c\r", Keys::scan(kF1 + 2), "\r"},
     kCTitle,
     0,
     0},
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

class ChoiceEntry : public ::testing::TestWithParam<ChoiceCase> {};

// Each case starts from a fresh run; the program must still be running when the keys run out.
TEST_P(ChoiceEntry, Keys) {
  const ChoiceCase& c = GetParam();
  FinanceRun run;
  run.run(c.keys);
  ASSERT_FALSE(run.endStatus.has_value());
  EXPECT_EQ(run.bells(), c.bells);
  // A worksheet title in row1 ends the case, since the menu is gone and its choice cell no longer
  // exists.
  if (!c.row1.empty()) {
    EXPECT_EQ(run.row(1), c.row1);
    return;
  }
  EXPECT_EQ(run.row(4, 34), kMenuTitle);
  // Cells hold bytes, so the expected character is cast; the backspace case expects the raw code 8
  // there.
  EXPECT_EQ(run.screen().cell(23, 40).ch, static_cast<std::uint8_t>(c.choiceCell));
  EXPECT_EQ(testing_support::cursorOf(run.screen()), (testing_support::Position{23, 40}));
  EXPECT_TRUE(run.screen().cursorVisible());
  EXPECT_EQ(run.screen().cursorShape(), (console::CursorShape{13, 13}));
}

INSTANTIATE_TEST_SUITE_P(Menu, ChoiceEntry, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both the label line and F1's key text are set before the program starts, so that turning the
// line off and ignoring the text can be seen.
TEST(StartUp, LabelLineOffAndMenuDrawn) {
  FinanceRun run;
  run.con.setLabelLine(true);
  run.con.setKeyText(1, "LIST");
  run.run({Keys::scan(kF1)});
  EXPECT_FALSE(run.screen().labelLineOn());
  EXPECT_EQ(run.row(25), "");
  EXPECT_EQ(run.bells(), 1) << "F1 arrives as an extended key, not as its text";
}

// A typed control character acts as written text makes it act.
TEST(ChoiceEntryEcho, FormFeedClearsTheScreen) {
  // The cleared screen still leaves the cursor back at the choice field, row 23, column 40.
  FinanceRun run;
  run.run("\x0c");
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(testing_support::cursorOf(run.screen()), (testing_support::Position{23, 40}));
}

TEST(ChoiceEntryEcho, LineFeedMovesToTheNextRow) {
  FinanceRun run;
  run.run("x\n");
  EXPECT_EQ(run.screen().cell(23, 40).ch, 'x');
  EXPECT_EQ(run.row(24), "");
  EXPECT_EQ(testing_support::cursorOf(run.screen()), (testing_support::Position{23, 40}));
}

TEST(ProgramEnd, EscOnTheMenuClearsAndEnds) {
  FinanceRun run;
  run.run(
      "b\x1b"
      "c\r");
  ASSERT_TRUE(run.endStatus.has_value());
  EXPECT_EQ(*run.endStatus, 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.row(row), "") << "row " << row;
  EXPECT_TRUE(run.screen().cursorVisible());
  EXPECT_EQ(run.screen().cursorShape(), (console::CursorShape{12, 13}));
  // The "c\r" after Esc stays in the script, which shows that input stopped at Esc.
  EXPECT_FALSE(run.device.scriptDone()) << "keys after Esc are not read";
}

}  // namespace
}  // namespace finance_test
