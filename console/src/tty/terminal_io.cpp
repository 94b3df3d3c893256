/*
 * Wraps write, poll, ioctl and the termios and process-group calls on the terminal's descriptors.
 * Both write functions share one loop that asks a gate before each write: either a stop check or a
 * bounded wait for room.
 */
#include "tty/terminal_io.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace console::tty {

namespace {

// Writes `bytes` in as many writes as it takes; `mayWrite` is asked before
// each write and ends the loop (false) when it says no.
template <typename MayWrite>
bool writeLoop(int fd, std::string_view bytes, MayWrite mayWrite) noexcept {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // The gate is asked before every write, including retries after EINTR.
    if (!mayWrite()) return false;
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes, or any error other than EINTR, ends with false and leaves the rest
    // unsent.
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
  // A timeout, or an error flag on the descriptor, counts as not writable, which stops
  // writeAllOrGiveUp.
  return ready > 0 && (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

}  // namespace

bool writeAll(int fd, std::string_view bytes, StopAsking stop) noexcept {
  // A null stop never ends the loop.
  return writeLoop(fd, bytes, [stop]() noexcept { return stop == nullptr || !stop(); });
}

bool writeAllOrGiveUp(int fd, std::string_view bytes, int patienceMs) noexcept {
  return writeLoop(fd, bytes, [fd, patienceMs]() noexcept { return writable(fd, patienceMs); });
}

std::optional<TermSize> terminalSize(int fd) {
  winsize ws{};
  // A size of zero rows or zero columns counts as unknown.
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return std::nullopt;
  return TermSize{ws.ws_row, ws.ws_col};
}

termios rawModeOf(const termios& original) {
  termios t = original;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  // A read returns as soon as one byte is there, with no inter-byte timer.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

bool inForeground(int fd) {
  const pid_t owner = ::tcgetpgrp(fd);
  // When the owner cannot be read, the process counts as being in the foreground.
  return owner < 0 || owner == ::getpgrp();
}

}  // namespace console::tty
