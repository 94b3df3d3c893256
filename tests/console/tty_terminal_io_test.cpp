// Writing to a terminal that stopped reading (a full pipe stands in for it):
// a write blocked there is given up when a signal asks the program to stop,
// and the last bytes before the end are given up after a while rather than
// waited for forever.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "pty.hpp"
#include "terminal/terminal_io.hpp"

namespace console::tty {
namespace {

using namespace std::chrono_literals;

// A pipe whose write end is full: every further write blocks.
class FullPipe {
 public:
  FullPipe() {
    if (::pipe(fds_.data()) != 0) return;
    const int flags = ::fcntl(fds_[1], F_GETFL);
    ::fcntl(fds_[1], F_SETFL, flags | O_NONBLOCK);
    const std::string chunk(4096, 'x');
    while (::write(fds_[1], chunk.data(), chunk.size()) > 0 || errno == EINTR) {
    }
    ::fcntl(fds_[1], F_SETFL, flags);
  }
  ~FullPipe() {
    for (int fd : fds_) ::close(fd);
  }
  FullPipe(const FullPipe&) = delete;
  FullPipe& operator=(const FullPipe&) = delete;

  int readFd() const { return fds_[0]; }
  int writeFd() const { return fds_[1]; }

 private:
  std::array<int, 2> fds_ = {-1, -1};
};

std::atomic<bool> gStopAsked = false;

bool stopAsked() noexcept {
  return gStopAsked;
}

// Beside the test while it writes: asks the writing thread to stop and
// signals it now and then (as a user repeating `kill` would), if told to;
// and if the write is still blocked after `rescueAfter`, empties the pipe
// so that the write can end (and a failing test with it).
class Bystander {
 public:
  Bystander(const FullPipe& pipe, bool signalWriter, std::chrono::milliseconds rescueAfter)
      : pipe_(pipe),
        writer_(::pthread_self()),
        signalWriter_(signalWriter),
        rescueAfter_(rescueAfter) {
    thread_ = std::thread([this] { run(); });
  }
  ~Bystander() {
    done_ = true;
    thread_.join();
  }
  Bystander(const Bystander&) = delete;
  Bystander& operator=(const Bystander&) = delete;

  bool hadToEmptyThePipe() const { return rescued_; }

 private:
  static constexpr auto kStep = 20ms;

  void run() {
    for (auto waited = 0ms; !done_; waited += kStep) {
      std::this_thread::sleep_for(kStep);
      if (done_) return;
      if (signalWriter_) {
        gStopAsked = true;
        ::pthread_kill(writer_, SIGUSR1);
      }
      if (waited >= rescueAfter_) return emptyThePipe();
    }
  }

  void emptyThePipe() {
    rescued_ = true;
    ::fcntl(pipe_.readFd(), F_SETFL, ::fcntl(pipe_.readFd(), F_GETFL) | O_NONBLOCK);
    std::array<char, 4096> drain{};
    while (::read(pipe_.readFd(), drain.data(), drain.size()) > 0) {
    }
  }

  const FullPipe& pipe_;
  pthread_t writer_;
  bool signalWriter_;
  std::chrono::milliseconds rescueAfter_;
  std::atomic<bool> done_ = false;
  std::atomic<bool> rescued_ = false;
  std::thread thread_;
};

// Long enough that a rescue means the code under test never gave up.
constexpr auto kHang = 20000ms;

// SIGUSR1 interrupts a blocked write (no SA_RESTART), as the terminal
// device's terminating signals do; the handler itself does nothing.
class InterruptingSignal {
 public:
  InterruptingSignal() {
    struct sigaction sa {};
    sa.sa_handler = [](int) {};
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGUSR1, &sa, &previous_);
    gStopAsked = false;
  }
  ~InterruptingSignal() { ::sigaction(SIGUSR1, &previous_, nullptr); }
  InterruptingSignal(const InterruptingSignal&) = delete;
  InterruptingSignal& operator=(const InterruptingSignal&) = delete;

 private:
  struct sigaction previous_ {};
};

TEST(TerminalIo, BlockedWriteIsGivenUpWhenASignalAsksToStop) {
  InterruptingSignal signal;
  FullPipe pipe;
  Bystander bystander(pipe, true, kHang);
  EXPECT_FALSE(writeAll(pipe.writeFd(), "a frame", stopAsked));
  EXPECT_FALSE(bystander.hadToEmptyThePipe());
}

TEST(TerminalIo, BlockedWriteGoesOnThroughSignalsWhenNotAskedToStop) {
  InterruptingSignal signal;
  FullPipe pipe;
  Bystander bystander(pipe, true, 300ms);
  // Without a stop test the write waits out every signal until the pipe
  // has room: only the bystander emptying it ends the wait.
  EXPECT_TRUE(writeAll(pipe.writeFd(), "a frame"));
  EXPECT_TRUE(bystander.hadToEmptyThePipe());
}

TEST(TerminalIo, LastBytesAreGivenUpWhenTheTerminalTakesNone) {
  FullPipe pipe;
  Bystander bystander(pipe, false, kHang);
  EXPECT_FALSE(writeAllOrGiveUp(pipe.writeFd(), "restore", 50));
  EXPECT_FALSE(bystander.hadToEmptyThePipe());
}

TEST(TerminalIo, LastBytesAreWrittenWhenThereIsRoom) {
  std::array<int, 2> fds{};
  ASSERT_EQ(::pipe(fds.data()), 0);
  EXPECT_TRUE(writeAllOrGiveUp(fds[1], "restore", 50));
  std::array<char, 16> got{};
  EXPECT_EQ(::read(fds[0], got.data(), got.size()), 7);
  EXPECT_EQ(std::string(got.data(), 7), "restore");
  for (int fd : fds) ::close(fd);
}

// Where the drawing goes, asked in a child that leads a session of its own
// with `controlling` as its controlling terminal (or none): keys from the
// terminal `in` (opened read-only, as `0</dev/tty` does), and standard
// output `out` of the given kind.
enum class Out { kTerminal, kTerminalReadOnly, kPipe };
enum class Drawn { kOnOut, kOnTtyOpened, kNowhere, kWrong };

Drawn drawnOn(const testing_support::Pty* controlling, const testing_support::Pty& in, Out out) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    if (controlling != nullptr) ::close(::open(::ptsname(controlling->keyboard), O_RDWR));
    const int keys = ::open(::ptsname(in.keyboard), O_RDONLY | O_NOCTTY);
    std::array<int, 2> pipe{-1, -1};
    int outFd = -1;
    if (out == Out::kPipe && ::pipe(pipe.data()) == 0) outFd = pipe[1];
    if (out != Out::kPipe) {
      outFd =
          ::open(::ptsname(in.keyboard), (out == Out::kTerminal ? O_RDWR : O_RDONLY) | O_NOCTTY);
    }
    const DrawingTerminal drawing = drawingTerminalFor(keys, outFd);
    Drawn result = Drawn::kWrong;
    if (drawing.fd == outFd && !drawing.opened) {
      result = Drawn::kOnOut;
    } else if (drawing.fd >= 0 && drawing.opened && ::write(drawing.fd, "drawn", 5) == 5) {
      result = Drawn::kOnTtyOpened;
    } else if (drawing.fd < 0 && drawing.problem.find("/dev/tty") != std::string::npos) {
      result = Drawn::kNowhere;
    }
    ::_exit(static_cast<int>(result));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  const Drawn result = WIFEXITED(status) ? static_cast<Drawn>(WEXITSTATUS(status)) : Drawn::kWrong;
  // What was drawn on the terminal opened anew reached the terminal of `in`.
  if (result == Drawn::kOnTtyOpened && in.shown(100).find("drawn") == std::string::npos) {
    return Drawn::kWrong;
  }
  return result;
}

TEST(TerminalIo, DrawsOnStandardOutputOrTheControllingTerminal) {
  const testing_support::Pty terminal;
  const testing_support::Pty other;
  ASSERT_GE(terminal.terminal, 0) << "no pseudo-terminal";
  ASSERT_GE(other.terminal, 0) << "no pseudo-terminal";
  struct Row {
    const char* name;
    const testing_support::Pty* controlling;
    Out out;
    Drawn want;
  };
  const Row rows[] = {
      {"standard output the terminal", &terminal, Out::kTerminal, Drawn::kOnOut},
      {"standard output a file or pipe", &terminal, Out::kPipe, Drawn::kOnTtyOpened},
      {"standard output the terminal, read-only", &terminal, Out::kTerminalReadOnly,
       Drawn::kOnTtyOpened},
      {"no controlling terminal", nullptr, Out::kPipe, Drawn::kNowhere},
      {"the controlling terminal another one", &other, Out::kPipe, Drawn::kNowhere},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(drawnOn(row.controlling, terminal, row.out), row.want) << row.name;
  }
}

}  // namespace
}  // namespace console::tty
