#include "choice_entry.hpp"

#include <optional>
#include <string>

#include "menu_screen.hpp"
#include "program_flow.hpp"

namespace finance {
namespace {

constexpr int kFieldShapeLine = 13;  // a thin line at the bottom of the cell
// The suite's menu program, in the current directory only.
constexpr const char* kSuiteMenuProgram = "VX";

void blankChoiceAndBeep(console::Console& con) {
  con.moveCursor(kChoiceRow, kChoiceCol, 0);
  con.writeText(" ");
  con.beep();
}

// The key's first character becomes the choice; it is echoed as text (a
// control character acts as written text makes it act). An extended key
// clears the choice and the field, with a beep.
void takeKey(console::Console& con, MenuChoice& choice, const std::string& key) {
  choice.code = static_cast<unsigned char>(key.front());
  if (choice.code == 0) {
    blankChoiceAndBeep(con);
    return;
  }
  con.moveCursor(kChoiceRow, kChoiceCol, 0);
  con.writeText(key);
}

// The worksheet the choice selects; a refused choice beeps.
std::optional<int> evaluate(console::Console& con, const MenuChoice& choice) {
  const std::optional<int> item = menuItemFor(choice.code);
  if (!item) {
    blankChoiceAndBeep(con);
    return std::nullopt;
  }
  if (*item == kExitItem) con.startProgram(kSuiteMenuProgram);
  return item;
}

}  // namespace

int choiceEntry(console::Console& con, MenuChoice& choice) {
  for (;;) {
    con.moveCursor(kChoiceRow, kChoiceCol, 1, kFieldShapeLine, kFieldShapeLine);
    const std::string key = awaitKey(con);
    if (key == "\x1b") programEnd(con);
    if (key != "\r") {
      takeKey(con, choice, key);
    } else if (const std::optional<int> number = evaluate(con, choice)) {
      return *number;
    }
  }
}

}  // namespace finance
