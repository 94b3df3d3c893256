#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/failure.hpp"
#include "console/terminal.hpp"
#include "platform/program_name.hpp"
#include "tty/tty_device.hpp"

namespace console {
namespace {

// Drawing goes to standard output when that is the terminal too, otherwise
// to the terminal of standard input (opened for reading and writing).
int drawingFd() {
  return ::isatty(STDOUT_FILENO) ? STDOUT_FILENO : STDIN_FILENO;
}

// A terminal that cannot be addressed (an editor's shell buffer says
// TERM=dumb; no TERM at all says nothing of it) cannot show a full screen.
bool fullScreenTerminal(const char* term) {
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

// The program's own ends, ProgramEnd included, as an exit status.
int statusOf(const std::function<void(Device&)>& program, Device& device) {
  try {
    program(device);
    return 0;
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

[[noreturn]] void dieBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace

int runOnTerminal(const std::function<void(Device&)>& program) {
  if (!::isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "%s: standard input is not a terminal\n", platform::programName());
    return 1;
  }
  const char* term = std::getenv("TERM");
  if (!fullScreenTerminal(term)) {
    std::fprintf(stderr, "%s: needs a full-screen terminal (TERM is %s)\n",
                 program_invocation_short_name, term && *term ? term : "not set");
    return 1;
  }
  try {
    tty::TtyDevice device(
        STDIN_FILENO, drawingFd(),
        tty::capsFromEnvironment(term, std::getenv("COLORTERM"), std::getenv("TMUX")));
    const int status = statusOf(program, device);
    device.finish();
    return status;
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const Failure& failure) {
    // The device is gone, so the terminal is back in its normal mode.
    std::fprintf(stderr, "Failure %d: %s\n", failure.number(), failure.text().c_str());
    return 1;
  } catch (const tty::TerminatedBySignal& terminated) {
    dieBySignal(terminated.signal);
  }
}

}  // namespace console
