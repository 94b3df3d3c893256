#pragma once
// The bridge between signal handlers and the terminal device: the only
// mutable globals of the library.
//
// Crash signals (SEGV, BUS, FPE, ILL, ABRT) restore the terminal from
// precomputed bytes and termios, then re-raise with the default action.
// Every other handler only sets a flag and writes one byte to a self-pipe,
// so that a poll on the pipe wakes the device, which acts on the flags.
// Terminating signals and SIGWINCH interrupt a blocked system call rather
// than restart it: a write to a terminal that stopped reading must not keep
// the program from ending.
#include <termios.h>

#include <string_view>

namespace console::tty::signals {

struct Pending {
  int terminate = 0;    // SIGTERM, SIGHUP, SIGINT or SIGQUIT arrived (its number)
  bool stop = false;    // SIGTSTP
  bool resume = false;  // SIGCONT
  bool resize = false;  // SIGWINCH
  bool any() const { return terminate != 0 || stop || resume || resize; }
};

// Sets what the restore writes and installs the handlers (once). Nothing is
// restored until rearm() says the terminal has been taken.
void install(int ttyFd, int outFd, const termios& saved, std::string_view restoreBytes);
// Puts the previous handlers back.
void uninstall();

// The read end of the self-pipe (-1 before install).
int wakeFd();
// Empties the self-pipe (after a poll found it readable).
void drainWake();
// The flags raised since the last call, cleared.
Pending take();
// Whether a terminating signal is waiting to be taken; async-signal-safe.
bool terminating() noexcept;

// Stops the process by `sig` (SIGTSTP, SIGTTOU) with its default action,
// as if the handler were not there, and returns once it is continued, the
// SIGCONT taken: the caller takes the terminal back itself. Where the stop
// does not happen (an orphaned process group) it returns at once.
void stopProcess(int sig) noexcept;

// Whether a keyboard protocol level is pushed on the terminal; while it is,
// the restore pops it before anything else.
void keyboardPushed(bool pushed) noexcept;

// The one restore routine: writes the restore bytes, then `after` (a
// picture to leave behind, drawn as the frames were, before the saved
// termios brings back output processing), then sets the saved termios,
// ignoring errors. A terminal that takes no bytes for a second has the
// frames still queued for it dropped to make room, and goes without the
// bytes (and `after`) if it still takes none: the program is ending and
// must not hang on it. Runs once until rearm(); async-signal-safe.
void restoreOnce(std::string_view after = {}) noexcept;
// The terminal is in program mode again: the next restoreOnce runs.
void rearm() noexcept;

}  // namespace console::tty::signals
