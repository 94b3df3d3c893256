#pragma once
// Starting another program in place of the running one.
#include <string>

#include "console/device.hpp"
#include "console/screen.hpp"

namespace console {

// Failures of a program start, as the error trap of a program sees them.
inline constexpr int kOutOfMemory = 7;
inline constexpr int kFileNotFound = 53;
inline constexpr int kPathFileAccessError = 75;

// Replaces this process by the program file `path`, run with no arguments.
// The screen is shown as it stands and the terminal handed back in its
// normal mode first; the screen is left as it is. `path` is taken as given:
// a bare name means that file in the current directory, never a search path.
// Returns only by throwing: if the program cannot be started the terminal is
// taken back (raw mode, full redraw) and a Failure is thrown, 53 "File not
// found" (no such file), 7 "Out of memory" (no room to load it) or 75
// "Path/File access error" (not executable, not a program, and the rest).
[[noreturn]] void startProgram(Device& device, const Screen& screen, const std::string& path);

}  // namespace console
