#pragma once
// Running a program on the real terminal.
#include <functional>

#include "console/device.hpp"

namespace console {

// Runs `program` on the terminal of standard input: raw mode, the alternate
// screen, signals handled, and the terminal restored on every way out.
// Returns the exit status: the ProgramEnd status the program threw, or 1
// after a one-line message on standard error when standard input is not a
// terminal or TERM is dumb, empty or unset (nothing drawn). At the
// program's own end its last frame is shown; unless it is a cleared screen
// it stays on the main screen, the cursor below it. Started in the
// background, the program waits stopped until it is brought to the
// foreground. A closed terminal ends the program the same way
// (status 1). A Failure that escapes the program is reported on standard
// error as "Failure N: text" after the terminal is restored (status 1).
// SIGTERM, SIGHUP, SIGINT and SIGQUIT restore the terminal and then end the
// process by that signal; crash signals restore it and take their default
// action. TERM=linux and COLORTERM=truecolor/24bit select what is drawn.
int runOnTerminal(const std::function<void(Device&)>& program);

}  // namespace console
