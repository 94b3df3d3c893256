#pragma once
// The few system calls on the terminal's file descriptors.
#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

namespace console::tty {

// Says whether a write that a signal cut short should be given up.
using StopAsking = bool (*)() noexcept;

// Writes all of `bytes`, looping over partial writes and EINTR. False on
// an error (the terminal gone), or when `stop` (if given) says so before a
// write: a terminal that stopped reading blocks a write until a signal
// interrupts it, and that signal may be the one asking the program to end.
// Async-signal-safe.
bool writeAll(int fd, std::string_view bytes, StopAsking stop = nullptr) noexcept;

// Writes all of `bytes` unless the terminal takes nothing for `patienceMs`
// milliseconds (it stopped reading): false then, or on an error. For the
// last bytes written before the program ends. Async-signal-safe.
bool writeAllOrGiveUp(int fd, std::string_view bytes, int patienceMs) noexcept;

struct TermSize {
  int rows = 0;
  int cols = 0;
};
// The terminal's size, if it tells.
std::optional<TermSize> terminalSize(int fd);

// Raw mode: every key a byte (Ctrl+C, Ctrl+\, Ctrl+S, Ctrl+Q included),
// no echo, no output processing, reads of at least one byte. The one key
// left to the terminal is its suspend character (VSUSP, as `original` has
// it; none where disabled): the terminal stops the job with SIGTSTP, as
// for any program, and NOFLSH keeps what was typed around it.
termios rawModeOf(const termios& original);

// Where to draw for keys read from the terminal `in`: `out` when it is a
// terminal open for writing, else the controlling terminal opened anew for
// reading and writing, when that is the terminal of `in`.
struct DrawingTerminal {
  int fd = -1;          // -1: none, for the reason in `problem`
  bool opened = false;  // `fd` was opened here, for the caller to close
  std::string problem;
};
DrawingTerminal drawingTerminalFor(int in, int out);

// Whether this process group owns the terminal (raw mode may be set). A
// terminal that is not this process's controlling terminal has no owner to
// wait for: it counts as owned.
bool inForeground(int fd);

}  // namespace console::tty
