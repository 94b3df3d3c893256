#pragma once
// The title and notice screen and the instructions, each ending in its
// question; they return the answer typed.
#include <string>

#include "console/console.hpp"

namespace cardgame {

// Clears the screen, writes the title and the CapsLock notice, and asks
// whether to proceed (row 14).
std::string askReadyToProceed(console::Console& con);

// Writes the instructions below the answer, letting the screen scroll, and
// asks whether to play on the line after them.
std::string askReadyToPlay(console::Console& con);

}  // namespace cardgame
