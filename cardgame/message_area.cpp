#include "message_area.hpp"

#include <array>
#include <string_view>

#include "console/colour.hpp"

namespace cardgame {
namespace {

constexpr int kFirstRow = 4;
constexpr int kLastRow = 11;
constexpr int kCol = 50;
// The area is 25 columns wide, but the answers to the card questions start
// in column 73 and may run to column 80: the clearing takes the rows to the
// screen's edge so that no earlier answer shows through the next.
constexpr int kWidth = console::Screen::kCols - kCol + 1;
constexpr int kCounterRow = 12;

using console::colour::kBlack;
using console::colour::kGreen;
using console::colour::kRed;
using console::colour::kYellow;

struct Line {
  int row;
  int col;
  std::string_view text;
};

constexpr std::array<Line, 2> kRefusal = {{{8, 55, "WRONG VALUES"}, {9, 56, "TRY AGAIN!"}}};
constexpr std::array<Line, 3> kWin = {
    {{4, 55, "END OF DECK"}, {6, 55, "YOU ARE THE"}, {7, 55, "  WINNER!"}}};
constexpr std::array<Line, 3> kLoss = {
    {{4, 55, "UNABLE  TO"}, {5, 55, " CONTINUE"}, {7, 55, "YOU LOOSE!"}}};

template <std::size_t N>
void writeLines(console::Console& con, const std::array<Line, N>& lines) {
  for (const Line& line : lines) {
    con.moveCursor(line.row, line.col);
    con.writeText(line.text);
    con.endLine();
  }
}

}  // namespace

void clearMessageArea(console::Console& con) {
  con.setColours(kBlack, kBlack);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    con.moveCursor(row, kCol);
    con.writeBlanks(kWidth);
  }
  con.setColours(kRed, kBlack);
}

void showCounter(console::Console& con, int remaining) {
  con.moveCursor(kCounterRow, kCol);
  con.setColours(kGreen, kBlack);
  con.writeNumber(static_cast<float>(remaining));
  con.writeText("Cards Remaining  ");
  con.endLine();
}

void showRefusal(console::Console& con) {
  con.setColours(kRed, kBlack);
  writeLines(con, kRefusal);
}

void showWin(console::Console& con) {
  clearMessageArea(con);
  con.setColours(kYellow, kBlack);
  writeLines(con, kWin);
}

void showLoss(console::Console& con) {
  clearMessageArea(con);
  writeLines(con, kLoss);
}

}  // namespace cardgame
