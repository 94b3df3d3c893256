#pragma once
// The menu's choice entry: one cell that shows the last key typed, Enter to
// take it.
#include "console/console.hpp"

namespace finance {

// The character code of the last key typed into the choice field; 0 at
// start and after an extended key. It outlives the menu screen.
struct MenuChoice {
  int code = 0;
};

// Reads keys until Enter accepts a worksheet letter and returns its number
// (1 to 12). Esc ends the program; Enter on M starts "VX" in this program's
// place (a Failure if it cannot be started); any other Enter beeps.
int choiceEntry(console::Console& con, MenuChoice& choice);

}  // namespace finance
