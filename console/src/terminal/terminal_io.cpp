#include "terminal/terminal_io.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace console::tty {

namespace {

// The keys that raise a signal other than the suspend character's SIGTSTP,
// read as keys in raw mode.
#ifdef VSTATUS
constexpr std::array kSignalKeysOff = {VINTR, VQUIT, VSTATUS};  // the BSDs' SIGINFO
#else
constexpr std::array kSignalKeysOff = {VINTR, VQUIT};
#endif

// Writes `bytes` in as many writes as it takes; `mayWrite` is asked before
// each write and ends the loop (false) when it says no.
template <typename MayWrite>
bool writeLoop(int fd, std::string_view bytes, MayWrite mayWrite) noexcept {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    if (!mayWrite()) return false;
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Waits up to `patienceMs` for room to write on `fd`.
bool writable(int fd, int patienceMs) noexcept {
  pollfd pfd{fd, POLLOUT, 0};
  int ready = 0;
  do {
    ready = ::poll(&pfd, 1, patienceMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

constexpr const char* kControllingTerminal = "/dev/tty";

bool writableTerminal(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return ::isatty(fd) && flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// Whether `fd` is this session's controlling terminal, the one /dev/tty
// opens (a descriptor of /dev/tty itself tells no more than its own name):
// the terminal answers for its foreground group only to its own session.
// (tcgetsid asks the same, but qemu's user-mode emulation lacks it.)
bool controllingTerminal(int fd) {
  return ::tcgetpgrp(fd) >= 0;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes, StopAsking stop) noexcept {
  return writeLoop(fd, bytes, [stop]() noexcept { return stop == nullptr || !stop(); });
}

bool writeAllOrGiveUp(int fd, std::string_view bytes, int patienceMs) noexcept {
  return writeLoop(fd, bytes, [fd, patienceMs]() noexcept { return writable(fd, patienceMs); });
}

std::optional<TermSize> terminalSize(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return TermSize{ws.ws_row, ws.ws_col};
}

termios rawModeOf(const termios& original) {
  termios t = original;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  t.c_lflag |= ISIG | NOFLSH;
  for (const auto key : kSignalKeysOff) t.c_cc[key] = _POSIX_VDISABLE;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

DrawingTerminal drawingTerminalFor(int in, int out) {
  if (writableTerminal(out)) return {out, false, {}};
  const std::string notOut = "standard output is not a terminal and ";
  if (!controllingTerminal(in)) {
    return {-1, false, notOut + kControllingTerminal + " is not standard input"};
  }
  const int tty = ::open(kControllingTerminal, O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (tty < 0) {
    return {-1, false,
            notOut + kControllingTerminal + " cannot be opened: " + std::strerror(errno)};
  }
  return {tty, true, {}};
}

bool inForeground(int fd) {
  const pid_t owner = ::tcgetpgrp(fd);
  return owner < 0 || owner == ::getpgrp();
}

}  // namespace console::tty
