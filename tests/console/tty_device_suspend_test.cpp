// The terminal's suspend character stops the program through the SIGTSTP
// path (terminal given back, stopped, raw mode and a full redraw when
// continued), whether the terminal sends the character itself or reports
// it by the kitty keyboard protocol; interrupt and quit stay keys; keys
// typed around a stop are neither lost nor doubled.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "pty.hpp"
#include "terminal/tty_device.hpp"

namespace console::tty {
namespace {

using namespace std::chrono_literals;
using testing_support::Pty;

// The keys the device reads from `typed`, as their codes (each key's code
// one char), until nothing comes for 300 ms.
std::string keysRead(const Pty& pty, const std::string& typed) {
  std::string codes;
  TtyDevice device(pty.terminal, pty.terminal, TermCaps{});
  EXPECT_EQ(::write(pty.keyboard, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  while (const std::optional<Key> key = device.readKey(300ms)) {
    codes += static_cast<char>(key->code);
  }
  return codes;
}

void setSuspendCharacter(const Pty& pty, cc_t suspend) {
  termios modes{};
  ASSERT_EQ(::tcgetattr(pty.terminal, &modes), 0);
  modes.c_cc[VSUSP] = suspend;
  ASSERT_EQ(::tcsetattr(pty.terminal, TCSANOW, &modes), 0);
}

TEST(TtyDeviceSuspend, OnlyTheSuspendCharacterIsTheTerminals) {
  constexpr cc_t kCtrlZ = 0x1A;
  struct Row {
    const char* name;
    cc_t suspend;
    std::string typed;
    std::string keys;
  };
  // Not a controlling terminal here: the suspend character stops no one,
  // and is gone as it would be before a stop.
  const Row rows[] = {
      {"Ctrl+Z is the suspend character", kCtrlZ,
       "a\x03\x1c\x1a"
       "b",
       "a\x03\x1c"
       "b"},
      {"suspend character disabled: Ctrl+Z is a key", _POSIX_VDISABLE,
       "a\x03\x1c\x1a"
       "b",
       "a\x03\x1c\x1a"
       "b"},
      {"suspend character Ctrl+Y", 0x19, "\x19\x1a", "\x1a"},
  };
  for (const Row& row : rows) {
    Pty pty;
    ASSERT_GE(pty.terminal, 0) << "no pseudo-terminal";
    setSuspendCharacter(pty, row.suspend);
    EXPECT_EQ(keysRead(pty, row.typed), row.keys) << row.name;
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.terminal, &after), 0);
    EXPECT_EQ(after.c_cc[VSUSP], row.suspend) << row.name << ": modes not given back";
    EXPECT_EQ(after.c_lflag & ICANON, static_cast<tcflag_t>(ICANON)) << row.name;
  }
}

// The program in a child of its own process group (so that the stop is
// not ignored as in an orphaned group): every key it reads goes down a
// pipe, as its code, until 'q'.
pid_t runReader(const Pty& pty, int keysOut) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  ::setpgid(0, 0);
  {
    TtyDevice device(pty.terminal, pty.terminal, TermCaps{});
    for (int waits = 0; waits < 100; ++waits) {
      const std::optional<Key> key = device.readKey(100ms);
      if (!key) continue;
      const char code = static_cast<char>(key->code);
      if (::write(keysOut, &code, 1) != 1 || code == 'q') break;
    }
    device.finish();
  }
  ::_exit(0);
}

void type(const Pty& pty, const std::string& text) {
  ASSERT_EQ(::write(pty.keyboard, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// Until `text` has been shown (or 5 s have passed).
void awaitShown(const Pty& pty, const std::string& text) {
  std::string seen;
  for (int tries = 0; tries < 50 && seen.find(text) == std::string::npos; ++tries) {
    seen += pty.shown(100);
  }
}

// waitpid, given up after 5 s (the child then killed): a test that fails
// must not hang.
int waitChild(pid_t child, int options) {
  int status = 0;
  for (int tries = 0; tries < 500; ++tries) {
    if (::waitpid(child, &status, options | WNOHANG) == child) return status;
    std::this_thread::sleep_for(10ms);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  ADD_FAILURE() << "the program neither stopped nor ended";
  return status;
}

std::string readAll(int fd) {
  std::string bytes;
  char c = 0;
  while (::read(fd, &c, 1) == 1) bytes += c;
  return bytes;
}

TEST(TtyDeviceSuspend, CtrlZReportedByTheKittyProtocolStopsAndComesBack) {
  Pty pty;
  ASSERT_GE(pty.terminal, 0) << "no pseudo-terminal";
  setSuspendCharacter(pty, 0x1A);
  std::array<int, 2> keys{};
  ASSERT_EQ(::pipe(keys.data()), 0);
  const pid_t child = runReader(pty, keys[1]);
  ::close(keys[1]);
  ASSERT_GT(child, 0);
  // The terminal answers the keyboard protocol query; the device pushes
  // its flags and Ctrl+Z comes as CSI 122;5u, between two keys.
  awaitShown(pty, "\x1b[?u");
  type(pty, "\x1b[?0u");
  awaitShown(pty, "\x1b[>1u");
  type(pty, "x\x1b[122;5uy");
  int status = waitChild(child, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status)) << "not stopped";
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  const std::string beforeStop = pty.shown();
  EXPECT_NE(beforeStop.find("\x1b[?1049l"), std::string::npos) << "main screen not back";
  termios stopped{};
  ASSERT_EQ(::tcgetattr(pty.terminal, &stopped), 0);
  EXPECT_EQ(stopped.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO))
      << "modes not given back while stopped";

  ::kill(child, SIGCONT);
  std::this_thread::sleep_for(200ms);
  const std::string afterContinue = pty.shown();
  EXPECT_NE(afterContinue.find("\x1b[?1049h"), std::string::npos) << "not taken back";
  termios running{};
  ASSERT_EQ(::tcgetattr(pty.terminal, &running), 0);
  EXPECT_EQ(running.c_lflag & ICANON, 0u) << "raw mode not back";
  type(pty, "zq");
  status = waitChild(child, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(readAll(keys[0]), "xyzq") << "keys lost or doubled around the stop";
  ::close(keys[0]);
}

}  // namespace
}  // namespace console::tty
