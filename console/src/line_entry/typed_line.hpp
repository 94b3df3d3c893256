#pragma once
// Reading the typed line of line entry: keys, editing, echo.
#include <string>

namespace console {

class Console;
class Screen;

// Reads a line typed at the cursor (just after the prompt's "? ") with echo
// and editing until Enter, and leaves the cursor at the end of the typed
// line. Ctrl+C or Ctrl+Break ends the program after "*Break*". `screen` is
// the console's own screen model.
std::string readTypedLine(Console& console, Screen& screen);

}  // namespace console
