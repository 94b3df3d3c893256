#pragma once
// A pseudo-terminal for tests of the terminal device: the program's side
// (`terminal`) and the side that types into it and sees what it shows
// (`keyboard`). 25x80, in the modes a new terminal starts in.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace testing_support {

struct Pty {
  int keyboard = -1;
  int terminal = -1;

  Pty() {
    keyboard = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (keyboard < 0 || ::grantpt(keyboard) != 0 || ::unlockpt(keyboard) != 0) return;
    terminal = ::open(::ptsname(keyboard), O_RDWR | O_NOCTTY);
    const winsize size{25, 80, 0, 0};
    ::ioctl(terminal, TIOCSWINSZ, &size);
  }
  ~Pty() {
    if (terminal >= 0) ::close(terminal);
    if (keyboard >= 0) ::close(keyboard);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  // What the terminal side has written, once `quietMs` pass with nothing more.
  std::string shown(int quietMs = 200) const {
    std::string bytes;
    std::array<char, 4096> buffer{};
    pollfd pfd{keyboard, POLLIN, 0};
    while (::poll(&pfd, 1, quietMs) > 0 && (pfd.revents & POLLIN) != 0) {
      const ssize_t n = ::read(keyboard, buffer.data(), buffer.size());
      if (n <= 0) break;
      bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return bytes;
  }
};

}  // namespace testing_support
