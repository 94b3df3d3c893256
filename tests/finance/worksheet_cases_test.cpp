// Every worksheet computed from typed keys: the worked examples, the
// refusals (a beep, nothing written) and the arithmetic failures (the error
// trap's two lines, the worksheet left on the screen).
#include <gtest/gtest.h>

#include "finance_harness.hpp"

namespace finance_test {
namespace {

enum class Outcome { kAnswer, kRefused, kTrapped };

struct ResultText {
  int row;
  int col;
  std::string text;  // the line from its column, trailing blanks dropped
};

struct WorksheetCase {
  const char* name;
  char letter;
  std::vector<std::string> fields;
  Outcome outcome;
  std::vector<ResultText> results = {};
};

// Each answer is checked only at the row and column given, so the title and the fields are not
// compared. The figures follow from the typed fields. For example, 'a' with 1000, 8 and 10 expects
// 1800, which is 1000 plus 8 percent of 1000 for each of 10 years. 'i' with 1000, 600 and 100
// expects (1000 - 600 - 100) / 1000, or 30 percent. 'k' with 1000, 100 and 300 expects (1000 -
// 100) / 300 = 3.
const WorksheetCase kCases[] = {
    // Simple interest
    {"A_all_blank_is_zero", 'a', {}, Outcome::kAnswer, {{20, 25, "Total Amount =  0  Dollars"}}},
    {"A_years_blank_gives_principal",
     'a',
     {"1234.5", "8"},
     Outcome::kAnswer,
     {{20, 25, "Total Amount =  1234.5  Dollars"}}},
    {"A_1000_at_8_for_10",
     'a',
     {"1000", "8", "10"},
     Outcome::kAnswer,
     {{20, 25, "Total Amount =  1800  Dollars"}}},
    // Compound interest
    {"B_1000_1_year_10_once",
     'b',
     {"1000", "1", "10", "1"},
     Outcome::kAnswer,
     {{19, 25, "Total Amount =  1100  Dollars"}}},
    {"B_periods_blank_refused", 'b', {"1000", "1", "10"}, Outcome::kRefused},
    {"B_zero_years_gives_principal",
     'b',
     {"1000", "0", "10", "4"},
     Outcome::kAnswer,
     {{19, 25, "Total Amount =  1000  Dollars"}}},
    {"B_zero_growth_to_power_zero",
     'b',
     {"1000", "0", "-100", "1"},
     Outcome::kAnswer,
     {{19, 25, "Total Amount =  1000  Dollars"}}},
    {"B_huge_growth_overflows", 'b', {"9999999999", "9999", "100", "9999"}, Outcome::kTrapped},
    {"B_negative_growth_fractional_power", 'b', {"1", "1.5", "-300", "1"}, Outcome::kTrapped},
    {"B_zero_growth_negative_power", 'b', {"1", "-1", "-100", "1"}, Outcome::kTrapped},
    // Years to double
    {"C_rate_8", 'c', {"8"}, Outcome::kAnswer, {{18, 27, "     Years =  9"}}},
    {"C_rate_7", 'c', {"7"}, Outcome::kAnswer, {{18, 27, "     Years =  10.28571"}}},
    {"C_negative_rate", 'c', {"-8"}, Outcome::kAnswer, {{18, 27, "     Years = -9"}}},
    {"C_blanks_between_digits", 'c', {"1 2"}, Outcome::kAnswer, {{18, 27, "     Years =  6"}}},
    {"C_rate_0_refused", 'c', {"0"}, Outcome::kRefused},
    {"C_blank_refused", 'c', {}, Outcome::kRefused},
    {"C_lone_point_refused", 'c', {"."}, Outcome::kRefused},
    // Return needed to keep up with inflation
    {"D_bracket_0_gives_rate",
     'd',
     {"5", "0"},
     Outcome::kAnswer,
     {{19, 31, "Return =  5  Percent"}}},
    {"D_bracket_100_refused", 'd', {"5", "100"}, Outcome::kRefused},
    {"D_bracket_over_100_negative",
     'd',
     {"5", "150"},
     Outcome::kAnswer,
     {{19, 31, "Return = -10  Percent"}}},
    {"D_bracket_near_100_computed",
     'd',
     {"1", "99.99999"},
     Outcome::kAnswer,
     {{19, 31, "Return =  1.31072E+07  Percent"}}},
    // Equivalent taxable return
    {"E_6_at_33",
     'e',
     {"6", "33"},
     Outcome::kAnswer,
     {{19, 23, "Taxable Return =  8.955224  Percent"}}},
    {"E_bracket_100_refused", 'e', {"6", "100"}, Outcome::kRefused},
    // Monthly mortgage payment
    {"F_100000_at_12_for_360",
     'f',
     {"100000", "12", "360"},
     Outcome::kAnswer,
     {{20, 22, "Monthly Payment =  1028.613  Dollars"}}},
    {"F_one_payment",
     'f',
     {"1000", "12", "1"},
     Outcome::kAnswer,
     {{20, 22, "Monthly Payment =  1010  Dollars"}}},
    {"F_payments_blank_refused", 'f', {"1000", "12"}, Outcome::kRefused},
    {"F_rate_blank_refused", 'f', {"1000", "", "360"}, Outcome::kRefused},
    {"F_rate_minus_1200_divides_by_zero", 'f', {"1000", "-1200", "1"}, Outcome::kTrapped},
    {"F_rate_lost_in_rounding", 'f', {"1000", ".00000001", "12"}, Outcome::kTrapped},
    {"F_negative_growth_fractional_payments", 'f', {"1000", "-3600", "1.5"}, Outcome::kTrapped},
    // Annual simple interest rate on loans
    {"G_1000_100_12",
     'g',
     {"1000", "100", "12"},
     Outcome::kAnswer,
     {{17, 24, "Interest Rate =  36.92308  Percent"}, {19, 23, "Finance Charge =  200  Dollars"}}},
    {"G_exact_repayment",
     'g',
     {"1000", "100", "10"},
     Outcome::kAnswer,
     {{17, 24, "Interest Rate =  0  Percent"}, {19, 23, "Finance Charge =  0  Dollars"}}},
    {"G_short_repayment_negative",
     'g',
     {"1000", "100", "9"},
     Outcome::kAnswer,
     {{17, 24, "Interest Rate = -24  Percent"}, {19, 23, "Finance Charge = -100  Dollars"}}},
    {"G_principal_blank_refused", 'g', {"", "100", "12"}, Outcome::kRefused},
    {"G_minus_one_payments_refused", 'g', {"1000", "100", "-1"}, Outcome::kRefused},
    // Payoff balance
    {"H_no_payments_left",
     'h',
     {"12", "100", "0"},
     Outcome::kAnswer,
     {{19, 23, "Payoff Balance =  0  Dollars"}}},
    {"H_one_payment_left",
     'h',
     {"12", "100", "1"},
     Outcome::kAnswer,
     {{19, 23, "Payoff Balance =  99.00987  Dollars"}}},
    {"H_rate_blank_refused", 'h', {"", "100", "12"}, Outcome::kRefused},
    {"H_rate_lost_in_rounding_gives_zero",
     'h',
     {".00000001", "100", "12"},
     Outcome::kAnswer,
     {{19, 23, "Payoff Balance =  0  Dollars"}}},
    // Gross profit margin
    {"I_1000_600_100",
     'i',
     {"1000", "600", "100"},
     Outcome::kAnswer,
     {{20, 18, "Gross Profit Margin =  30  Percent"}}},
    {"I_costs_blank",
     'i',
     {"1000"},
     Outcome::kAnswer,
     {{20, 18, "Gross Profit Margin =  100  Percent"}}},
    {"I_costs_above_sales",
     'i',
     {"1000", "1500", "0"},
     Outcome::kAnswer,
     {{20, 18, "Gross Profit Margin = -50  Percent"}}},
    {"I_sales_blank_refused", 'i', {"", "600", "100"}, Outcome::kRefused},
    // Net profit margin
    {"J_50_of_1000",
     'j',
     {"50", "1000"},
     Outcome::kAnswer,
     {{19, 20, "Net Profit Margin =  5  Percent"}}},
    {"J_sales_blank_refused", 'j', {"50"}, Outcome::kRefused},
    // Earnings per share
    {"K_1000_100_300",
     'k',
     {"1000", "100", "300"},
     Outcome::kAnswer,
     {{20, 19, "Earnings Per Share =  3  Dollars"}}},
    {"K_dividends_above_income",
     'k',
     {"100", "400", "300"},
     Outcome::kAnswer,
     {{20, 19, "Earnings Per Share = -1  Dollars"}}},
    {"K_shares_blank_refused", 'k', {"1000", "100"}, Outcome::kRefused},
    // Price/earnings ratio
    {"L_30_over_3", 'l', {"30", "3"}, Outcome::kAnswer, {{19, 17, "Price/Earnings Ratio =  10"}}},
    {"L_price_blank", 'l', {"", "3"}, Outcome::kAnswer, {{19, 17, "Price/Earnings Ratio =  0"}}},
    {"L_earnings_blank_refused", 'l', {"30"}, Outcome::kRefused},
};

// GoogleTest calls this to print a parameter in failure messages, so a failing case shows its name
// instead of the struct's raw bytes.
void PrintTo(const WorksheetCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture adds nothing; it only gives TEST_P a parameter type to draw each WorksheetCase from.
class WorksheetCases : public ::testing::TestWithParam<WorksheetCase> {};

// Each case starts from a fresh run, so blank rows or a bell count can only come from the keys
// typed in this case.
TEST_P(WorksheetCases, ComputedFromTypedKeys) {
  const WorksheetCase& c = GetParam();
  FinanceRun run;
  // The letter and Enter open the worksheet from the menu, then the fields are typed and F1 asks
  // for the result.
  run.run({std::string(1, c.letter).c_str(), "\r", fieldsThenF1(c.fields)});
  const std::string title = run.row(1);
  // This is an ASSERT, not an EXPECT, so the case stops here: every later check, including the
  // trapped case's comparison with this title, needs a worksheet on the screen.
  ASSERT_FALSE(title.empty()) << "no worksheet on the screen";

  switch (c.outcome) {
    case Outcome::kAnswer:
      // An answer comes with no bell; a bell here would mean the program refused the fields and
      // still wrote something.
      EXPECT_EQ(run.bells(), 0);
      for (const ResultText& line : c.results) {
        EXPECT_EQ(run.row(line.row, line.col), line.text) << "row " << line.row;
      }
      // The editor starts again on field 1, position 1, full block.
      EXPECT_TRUE(run.screen().cursorVisible());
      EXPECT_EQ(run.screen().cursorShape(), (console::CursorShape{0, 13}));
      break;
    // A refusal rings exactly once and leaves rows 19 to 21 empty, the rows where answers and trap
    // lines would appear.
    case Outcome::kRefused:
      EXPECT_EQ(run.bells(), 1);
      for (int row = 19; row <= 21; ++row) EXPECT_EQ(run.row(row), "") << "row " << row;
      break;
    // After a trap the error lines take rows 20 and 21 while row 1 keeps the worksheet's title.
    // The cursor waits at row 23, column 40, with shape {13, 13}, which differs from the {0, 13}
    // expected after an answer.
    case Outcome::kTrapped:
      EXPECT_EQ(run.row(20), kTrapLine1);
      EXPECT_EQ(run.row(21), kTrapLine2);
      EXPECT_EQ(run.row(1), title) << "the worksheet stays on the screen";
      EXPECT_EQ(testing_support::cursorOf(run.screen()), (testing_support::Position{23, 40}));
      EXPECT_EQ(run.screen().cursorShape(), (console::CursorShape{13, 13}));
      break;
  }
}

// The name generator turns each case's name into its test name. GoogleTest accepts only letters,
// digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(AllWorksheets, WorksheetCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The result line ends in ten blanks, so a shorter answer wipes a longer one.
TEST(ResultLine, ShorterAnswerLeavesNoTraceOfLongerOne) {
  // This first run only shows the longer answer, 1.028571E+08, that the second run must wipe out.
  FinanceRun longer;
  longer.run({"c\r", ".0000007", f1()});
  EXPECT_EQ(longer.row(18, 27), "     Years =  1.028571E+08");

  FinanceRun run;
  // After the long answer, the second run changes the rate to 8 and presses F1 again. The expected
  // row holds just "9", with no digits left over from the longer text.
  run.run({"c\r", ".0000007", f1(), ctrlEnd(), "8", f1()});
  EXPECT_EQ(run.row(18, 27), "     Years =  9");
}

TEST(ResultLine, SecondF1WritesTheSameAnswerInTheSamePlace) {
  FinanceRun run;
  run.run({"a\r", fieldsThenF1({"1000", "8", "10"}), f1()});
  // Twenty-four blanks before the text means it starts at column 25, the place the case table
  // gives for worksheet 'a'. A second F1 therefore neither shifts the answer nor rings.
  EXPECT_EQ(run.row(20), std::string(24, ' ') + "Total Amount =  1800  Dollars");
  EXPECT_EQ(run.bells(), 0);
}

TEST(ResultLine, RefusalKeepsTheEarlierAnswerAndTheCursor) {
  FinanceRun run;
  // A refused 0 follows an accepted 8. The earlier answer must survive, and the cursor must stay
  // in the rate field instead of moving to the start.
  run.run({"c\r", "8", f1(), "0", f1()});
  EXPECT_EQ(run.row(18, 27), "     Years =  9");
  EXPECT_EQ(run.bells(), 1);
  EXPECT_EQ(testing_support::cursorOf(run.screen()), (testing_support::Position{16, 41}));
}

TEST(ResultLine, ChangingOneFieldRecomputesFromAll) {
  FinanceRun run;
  // Since the editor starts again on field 1, "2000" replaces the principal. The 8 and 10 are
  // kept, so the answer doubles from 1800 to 3600.
  run.run({"a\r", fieldsThenF1({"1000", "8", "10"}), "2000", f1()});
  EXPECT_EQ(run.row(20, 25), "Total Amount =  3600  Dollars");
}

TEST(ResultLine, WrittenInOrdinaryColours) {
  FinanceRun run;
  run.run({"j\r", fieldsThenF1({"50", "1000"})});
  // Attribute 0x07 is checked across the whole span the result line can cover on row 19, blanks
  // included.
  for (int col = 20; col <= 60; ++col) {
    EXPECT_EQ(run.screen().cell(19, col).attr, 0x07) << "column " << col;
  }
}

// After a failure the choice entry's keys apply over the worksheet.
TEST(ErrorTrap, ChoiceEntryTakesOverOnTheWorksheet) {
  FinanceRun run;
  // The "x" typed after the trap appears at row 23, column 40, where the choice entry waits. The
  // compound interest worksheet is still shown above it.
  run.run({"b\r", fieldsThenF1({"1", "-1", "-100", "1"}), "x"});
  EXPECT_EQ(run.row(1), std::string(29, ' ') + " COMPOUND INTEREST");
  EXPECT_EQ(run.screen().cell(23, 40).ch, 'x');

  FinanceRun again;
  // Typing another letter and Enter after a trap opens that worksheet. The trap lines on row 20
  // must be gone, so the screen is not merely overlaid.
  again.run({"b\r", fieldsThenF1({"1", "-1", "-100", "1"}), "c\r"});
  EXPECT_EQ(again.row(1), std::string(25, ' ') + " YEARS TO DOUBLE INVESTMENT");
  EXPECT_EQ(again.row(20), "") << "the worksheet is drawn afresh";
}

// The trap's lines blank the rest of rows 20 and 21: a longer result line
// shown there before leaves no tail after them.
TEST(ErrorTrap, LinesOverALongerResultLeaveNoTail) {
  // A ten-digit principal gives a payment line longer than the first trap line. The ASSERT makes
  // sure of that premise, so the tail check below cannot pass trivially.
  const Keys answer = {"f\r", fieldsThenF1({"9999999999", "10", "12"})};
  FinanceRun shown;
  shown.run(answer);
  ASSERT_GT(shown.row(20).size(), kTrapLine1.size()) << shown.row(20);

  FinanceRun run;
  // Enter moves on from field 1, and -1200 goes into the rate field, the value the case table
  // expects to trap.
  run.run({answer, "\r-1200", f1()});
  EXPECT_EQ(run.row(20), kTrapLine1);
  EXPECT_EQ(run.row(21), kTrapLine2);
  // Column 80 keeping attribute 0x07 shows that the blanking reached the very end of the row.
  EXPECT_EQ(run.screen().cell(20, 80).attr, 0x07);
}

TEST(ErrorTrap, EnterAloneReopensTheWorksheetLeft) {
  FinanceRun run;
  // Enter alone after the trap reopens the same worksheet rather than returning to the menu. The
  // first field, ten cells from column 20 on row 13, is empty again.
  run.run({"b\r", fieldsThenF1({"1", "-1", "-100", "1"}), "\r"});
  EXPECT_EQ(run.row(1), std::string(29, ' ') + " COMPOUND INTEREST");
  EXPECT_EQ(run.cells(13, 20, 10), std::string(10, ' ')) << "fields empty again";
  EXPECT_EQ(run.row(20), "");
}

}  // namespace
}  // namespace finance_test
