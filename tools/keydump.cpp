// keydump: shows the bytes a terminal sends for each key and the PC key the
// decoder makes of them, so that a new terminal's keys become table rows.
// Runs in raw mode; q ends it. `keydump --kitty` first pushes the kitty
// keyboard protocol's "disambiguate escape codes" (popped at the end), as
// the programs do where the terminal answers the protocol's query.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/key_decoder.hpp"
#include "terminal/terminal_io.hpp"

namespace {

using console::Duration;
using console::Key;
using console::tty::Input;
using console::tty::KeyDecoder;

Duration sinceStart() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start);
}

// Raw mode for as long as it lives.
class RawMode {
 public:
  explicit RawMode(int fd) : fd_(fd) {
    ::tcgetattr(fd_, &saved_);
    termios raw = console::tty::rawModeOf(saved_);
    // Every key a byte here, the suspend character too: its bytes are
    // what is asked for, and nothing here gives the terminal back at a stop.
    raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    ::tcsetattr(fd_, TCSANOW, &raw);
  }
  ~RawMode() { ::tcsetattr(fd_, TCSANOW, &saved_); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  int fd_;
  termios saved_{};
};

// The kitty keyboard protocol level pushed for as long as it lives.
class KeyReports {
 public:
  KeyReports() { write("\x1b[>1u"); }
  ~KeyReports() { write("\x1b[<u"); }
  KeyReports(const KeyReports&) = delete;
  KeyReports& operator=(const KeyReports&) = delete;

 private:
  static void write(std::string_view bytes) { console::tty::writeAll(STDOUT_FILENO, bytes); }
};

std::string describe(const Key& k) {
  if (k.extended) return "extended " + std::to_string(k.code);
  return "character " + std::to_string(k.code);
}

// Prints the keys decoded; true when q was among them.
bool show(const std::vector<Input>& inputs) {
  bool quit = false;
  for (const Input& in : inputs) {
    if (const Key* k = std::get_if<Key>(&in)) {
      std::printf("    -> %s\r\n", describe(*k).c_str());
      quit = quit || (*k == Key::character('q'));
    }
  }
  std::fflush(stdout);
  return quit;
}

int pollTimeout(const KeyDecoder& decoder) {
  const auto due = decoder.deadline();
  if (!due) return -1;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(*due - sinceStart()).count();
  return left > 0 ? static_cast<int>(left) + 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool kitty = argc > 1 && std::string_view(argv[1]) == "--kitty";
  if (!::isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "keydump: standard input is not a terminal\n");
    return 1;
  }
  RawMode raw(STDIN_FILENO);
  std::printf("Press keys to see their bytes and PC codes; q ends.\r\n");
  std::fflush(stdout);
  KeyDecoder decoder;
  std::optional<KeyReports> reports;
  if (kitty) {
    reports.emplace();
    decoder.keyReports(true);
  }
  for (;;) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    std::vector<Input> inputs;
    if (::poll(&fd, 1, pollTimeout(decoder)) > 0) {
      char buffer[256];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) return 1;
      std::printf("bytes:");
      for (ssize_t i = 0; i < n; ++i) std::printf(" %02x", static_cast<unsigned char>(buffer[i]));
      std::printf("\r\n");
      decoder.feed(std::string_view(buffer, static_cast<std::size_t>(n)), sinceStart(), inputs);
    } else {
      decoder.expire(sinceStart(), inputs);
    }
    if (show(inputs)) return 0;
  }
}
