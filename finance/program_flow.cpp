#include "program_flow.hpp"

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

void errorTrap(console::Console& con) {
  con.moveCursor(20, 1, 0);
  con.writeText("You must have all your .EXE files on the default disk drive");
  con.endLine();
  con.moveCursor(21, 1, 0);
  con.writeText("Bring all your .EXE files together and try again");
  con.endLine();
}

}  // namespace finance
