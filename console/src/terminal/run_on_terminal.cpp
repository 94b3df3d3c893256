#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "console/failure.hpp"
#include "console/terminal.hpp"
#include "platform/program_name.hpp"
#include "terminal/charset.hpp"
#include "terminal/terminal_io.hpp"
#include "terminal/tty_device.hpp"

namespace console {
namespace {

// The terminal drawn on, closed at the end where it was opened for it.
class DrawingFd {
 public:
  explicit DrawingFd(tty::DrawingTerminal terminal) : terminal_(std::move(terminal)) {}
  ~DrawingFd() {
    if (terminal_.opened) ::close(terminal_.fd);
  }
  DrawingFd(const DrawingFd&) = delete;
  DrawingFd& operator=(const DrawingFd&) = delete;
  int fd() const { return terminal_.fd; }
  const std::string& problem() const { return terminal_.problem; }

 private:
  tty::DrawingTerminal terminal_;
};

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
    std::fprintf(stderr, "%s: needs a full-screen terminal (TERM is %s)\n", platform::programName(),
                 term && *term ? term : "not set");
    return 1;
  }
  // Standard output may be a file: the drawing then goes to the terminal.
  const DrawingFd drawing(tty::drawingTerminalFor(STDIN_FILENO, STDOUT_FILENO));
  if (drawing.fd() < 0) {
    std::fprintf(stderr, "%s: %s\n", platform::programName(), drawing.problem().c_str());
    return 1;
  }
  try {
    tty::TermCaps caps =
        tty::capsFromEnvironment(term, std::getenv("COLORTERM"), std::getenv("TMUX"));
    tty::learnCharset(caps, term);
    tty::TtyDevice device(STDIN_FILENO, drawing.fd(), caps);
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
