#include "program_flow.hpp"

#include <string_view>

namespace finance {

std::string awaitKey(console::Console& con) {
  for (;;) {
    std::string key = con.keyPoll();
    if (!key.empty()) return key;
  }
}

void programEnd(console::Console& con) {
  con.clearScreen();
  con.moveCursor({}, {}, 1, 12, 13);
  con.endLine();
  con.endProgram(0);
}

namespace {

// A trap line blanks the rest of its row: a longer result line written
// there before would otherwise show its tail after the text.
void writeTrapLine(console::Console& con, int row, std::string_view text) {
  con.moveCursor(row, 1, 0);
  con.writeText(text);
  con.writeBlanks(console::Screen::kCols + 1 - con.screen().col());
  con.endLine();
}

}  // namespace

void errorTrap(console::Console& con) {
  writeTrapLine(con, 20, "You must have all your .EXE files on the default disk drive");
  writeTrapLine(con, 21, "Bring all your .EXE files together and try again");
}

}  // namespace finance
