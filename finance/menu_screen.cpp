/*
 * Draws the menu and maps a typed key code to a menu item. kItems holds each item's row, letter
 * and text. drawMenuScreen writes the items in table order, and menuItemFor searches the same
 * table by letter in either case, so the screen and the accepted choices stay in step.
 */
#include "menu_screen.hpp"

#include <string_view>

#include "console/colour.hpp"

namespace finance {
namespace {

// The two bars over the menu, 54 characters from column 13 in 0 on 7.
constexpr std::string_view kSuiteLine = "           VANTRIX FINANCIAL PLANNING SUITE           ";
constexpr std::string_view kVersionLine = "         FINANCE CALCULATOR  -  VERSION 1.00          ";
static_assert(kSuiteLine.size() == 54 && kVersionLine.size() == 54);

struct MenuItem {
  int row;
  char letter;  // chosen by this letter in either case
  std::string_view text;
};

constexpr MenuItem kItems[] = {
    {6, 'A', "A - Simple Interest"},
    {7, 'B', "B - Compound Interest"},
    {8, 'C', "C - Years to Double Investment"},
    {9, 'D', "D - Return needed to keep up with Inflation"},
    {10, 'E', "E - Equivalent Taxable Return of a Non-taxed Investment"},
    {11, 'F', "F - Monthly Mortgage Payments"},
    {12, 'G', "G - Annual Simple Interest Rate on Loans"},
    {13, 'H', "H - Payoff Balance on a Loan"},
    {14, 'I', "I - Gross Profit Margin"},
    {15, 'J', "J - Net Profit Margin"},
    {16, 'K', "K - Earnings Per Share"},
    {17, 'L', "L - Price / Earnings Ratio"},
    {18, 'M', "M - EXIT"},
};
// Item numbers come from table order, so the table must hold the twelve worksheets first and then
// the exit item, number 13.
static_assert(std::size(kItems) == kExitItem);

constexpr int kLowerCaseOffset = 'a' - 'A';

}  // namespace

std::optional<int> menuItemFor(int choiceCode) {
  for (int i = 0; i < kExitItem; ++i) {
    // The code for 'c' (99) matches C's 67 plus the offset 32 and yields item 3.
    const int upper = static_cast<unsigned char>(kItems[i].letter);
    if (choiceCode == upper || choiceCode == upper + kLowerCaseOffset) return i + 1;
  }
  return std::nullopt;
}

void drawMenuScreen(console::Console& con) {
  con.clearScreen();
  con.setColours(console::colour::kBlack, console::colour::kWhite);
  // The third argument 0 hides the cursor before drawing, as the header says drawMenuScreen leaves
  // it.
  con.moveCursor({}, {}, 0);
  con.moveCursor(1, 13);
  con.writeText(kSuiteLine);
  con.endLine();
  con.moveCursor(2, 13);
  con.writeText(kVersionLine);
  con.endLine();
  // Back to 7 on 0 for the heading, the items and the choice line.
  con.setColours(console::colour::kWhite, console::colour::kBlack);
  con.moveCursor(4, 34);
  con.writeText("FINANCE MENU");
  con.endLine();
  for (const MenuItem& item : kItems) {
    con.moveCursor(item.row, 5);
    con.writeText(item.text);
    con.endLine();
  }
  con.moveCursor(kChoiceRow, 14);
  con.writeText("Type in Your Choice Here [ ] and Then Press RETURN");
}

}  // namespace finance
