#pragma once
// The program's ways out of the screens: waiting for a key, the end on Esc,
// and the error trap.
#include <string>

#include "console/console.hpp"

namespace finance {

// Polls the keyboard until a key arrives; each empty poll idles briefly.
std::string awaitKey(console::Console& con);

// Esc: clears the screen, shows the cursor in its standard shape, ends the
// program with status 0.
[[noreturn]] void programEnd(console::Console& con);

// Every failure lands here: two lines on rows 20 and 21 over whatever the
// screen shows, in the colours in force, each blanking the rest of its
// row. The choice entry takes over after.
void errorTrap(console::Console& con);

}  // namespace finance
