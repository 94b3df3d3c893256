#include "terminal/signal_bridge.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "terminal/terminal_io.hpp"

namespace console::tty::signals {
namespace {

constexpr std::size_t kMaxRestore = 256;
constexpr int kRestorePatienceMs = 1000;
constexpr std::array kFatal = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array kTerminate = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kNotify = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::size_t kHandled = kFatal.size() + kTerminate.size() + kNotify.size();

// Written before the handlers are installed, read by them.
struct Restore {
  int ttyFd = -1;
  int outFd = -1;
  termios saved{};
  std::array<char, kMaxRestore> bytes{};
  std::size_t length = 0;
};
Restore gRestore;
std::atomic_flag gRestored;  // clear, as C++20 constructs it

// Set by the handlers, read and cleared in one step by take().
std::atomic<int> gTerminate{0};
std::atomic<bool> gStop{false};
std::atomic<bool> gResume{false};
std::atomic<bool> gResize{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
// The terminal's keyboard protocol was pushed: the restore pops it first.
std::atomic<bool> gKeyboardPushed{false};
static_assert(std::atomic<bool>::is_always_lock_free);
constexpr std::string_view kPopKeyboard = "\x1b[<u";
std::array<int, 2> gPipe = {-1, -1};

std::array<int, kHandled> gSignals{};
std::array<struct sigaction, kHandled> gPrevious{};
bool gInstalled = false;

void wake() noexcept {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &byte, 1);
  errno = saved;
}

void onFatal(int sig) {
  restoreOnce();
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // delivered with the default action when the handler returns
}

void onTerminate(int sig) {
  gTerminate.store(sig);
  wake();
}

void onNotify(int sig) {
  if (sig == SIGTSTP)
    gStop.store(true);
  else if (sig == SIGCONT)
    gResume.store(true);
  else
    gResize.store(true);
  wake();
}

void handle(std::size_t slot, int sig, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  const bool interrupts = sig == SIGWINCH || handler == onTerminate;
  sa.sa_flags = interrupts ? 0 : SA_RESTART;
  gSignals[slot] = sig;
  ::sigaction(sig, &sa, &gPrevious[slot]);
}

void openPipe() {
  if (gPipe[0] >= 0) return;
  if (::pipe(gPipe.data()) != 0) return;
  for (int fd : gPipe) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

}  // namespace

void install(int ttyFd, int outFd, const termios& saved, std::string_view restoreBytes) {
  // Nothing to restore until the terminal is taken (rearm).
  gRestored.test_and_set();
  gRestore.ttyFd = ttyFd;
  gRestore.outFd = outFd;
  gRestore.saved = saved;
  gRestore.length = std::min(restoreBytes.size(), kMaxRestore);
  std::memcpy(gRestore.bytes.data(), restoreBytes.data(), gRestore.length);
  openPipe();
  if (gInstalled) return;
  std::size_t slot = 0;
  for (int sig : kFatal) handle(slot++, sig, onFatal);
  for (int sig : kTerminate) handle(slot++, sig, onTerminate);
  for (int sig : kNotify) handle(slot++, sig, onNotify);
  gInstalled = true;
}

void uninstall() {
  if (!gInstalled) return;
  for (std::size_t i = 0; i < kHandled; ++i) ::sigaction(gSignals[i], &gPrevious[i], nullptr);
  gInstalled = false;
}

int wakeFd() {
  return gPipe[0];
}

void drainWake() {
  std::array<char, 64> drain{};
  while (gPipe[0] >= 0 && ::read(gPipe[0], drain.data(), drain.size()) > 0) {
  }
}

Pending take() {
  // Each flag is read and cleared in one step before its action runs, so a
  // signal arriving meanwhile is acted on next time, never lost.
  Pending p;
  p.terminate = gTerminate.exchange(0);
  p.stop = gStop.exchange(false);
  p.resume = gResume.exchange(false);
  p.resize = gResize.exchange(false);
  return p;
}

bool terminating() noexcept {
  return gTerminate.load() != 0;
}

void stopProcess(int sig) noexcept {
  struct sigaction ours {};
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(sig, &fallback, &ours);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigset_t before{};
  ::sigprocmask(SIG_UNBLOCK, &only, &before);
  ::raise(sig);  // stops here until SIGCONT
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(sig, &ours, nullptr);
  gResume.store(false);  // the caller takes the terminal back itself
}

void keyboardPushed(bool pushed) noexcept {
  gKeyboardPushed.store(pushed);
}

void restoreOnce(std::string_view after) noexcept {
  if (gRestored.test_and_set()) return;
  if (gRestore.outFd < 0) return;
  const std::string_view bytes(gRestore.bytes.data(), gRestore.length);
  if (gKeyboardPushed.exchange(false)) {
    writeAllOrGiveUp(gRestore.outFd, kPopKeyboard, kRestorePatienceMs);
  }
  // A terminal that stopped reading gets the restore in place of the frames
  // still queued for it, which the program's end makes moot.
  if (writeAllOrGiveUp(gRestore.outFd, bytes, kRestorePatienceMs)) {
    writeAllOrGiveUp(gRestore.outFd, after, kRestorePatienceMs);
  } else {
    ::tcflush(gRestore.outFd, TCOFLUSH);
    writeAllOrGiveUp(gRestore.outFd, bytes, kRestorePatienceMs);
  }
  // Output processing is applied as bytes are written: what was written
  // above keeps the meaning it had in the frames' mode.
  ::tcsetattr(gRestore.ttyFd, TCSANOW, &gRestore.saved);
}

void rearm() noexcept {
  gRestored.clear();
}

}  // namespace console::tty::signals
