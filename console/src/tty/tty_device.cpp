#include "tty/tty_device.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "console/failure.hpp"
#include "tty/renderer.hpp"
#include "tty/signal_bridge.hpp"
#include "tty/terminal_io.hpp"

namespace console::tty {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// Taking the terminal: CSI ?1049h alternate screen (saves the cursor),
// CSI ?7l autowrap off (the bottom-right cell never scrolls).
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?7l";
// Giving it back, in reverse: end any synchronized frame, drop the scroll
// region (ESC 7 / ESC 8 keep the cursor where it is), default colours, the
// user's cursor style, cursor shown, autowrap on, main screen.
constexpr std::string_view kRestore =
    "\x1b[?2026l\x1b"
    "7\x1b[r\x1b"
    "8\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h\x1b[?1049l";
// The Linux console: its cursor size, bell pitch and length back to default.
constexpr std::string_view kRestoreLinux = "\x1b[?0c\x1b[10]\x1b[11]";
// Where ambiguous glyphs are wide, U+2550 moves the cursor two columns.
constexpr std::string_view kProbe = "\x1b[H\xe2\x95\x90\x1b[6n";
constexpr Duration kProbeWait = milliseconds(200);
constexpr std::size_t kReadSize = 4096;
constexpr TermSize kFallbackSize{24, 80};

std::string linuxBell(double hertz, Duration length) {
  return "\x1b[10;" + std::to_string(static_cast<int>(hertz)) + "]\x1b[11;" +
         std::to_string(std::max<long long>(1, duration_cast<milliseconds>(length).count())) +
         "]\a";
}

}  // namespace

TtyDevice::TtyDevice(int in, int out, TermCaps caps)
    : in_(in), out_(out), caps_(caps), start_(std::chrono::steady_clock::now()) {
  if (::tcgetattr(in_, &saved_) != 0) throw ProgramEnd{1};
  std::string restore(kRestore);
  if (caps_.linuxConsole) restore += kRestoreLinux;
  signals::install(in_, out_, saved_, restore);
  enter();
  if (!caps_.linuxConsole) probeAmbiguousWidth();
}

TtyDevice::~TtyDevice() {
  signals::restoreOnce();
  signals::uninstall();
}

void TtyDevice::enter() {
  signals::rearm();
  if (inForeground(in_)) {
    const termios raw = rawModeOf(saved_);
    ::tcsetattr(in_, TCSANOW, &raw);
  }
  released_ = false;
  state_ = TermState{};
  querySize();
  output(std::string(kEnter));
}

void TtyDevice::querySize() {
  const TermSize size = terminalSize(out_).value_or(terminalSize(in_).value_or(kFallbackSize));
  caps_.rows = size.rows;
  caps_.cols = size.cols;
}

void TtyDevice::probeAmbiguousWidth() {
  decoder_.expectCursorReport(true);
  output(std::string(kProbe));
  const Duration until = now() + kProbeWait;
  while (!report_ && waitInput(until)) {
  }
}

// ---- Showing frames ------------------------------------------------------

void TtyDevice::present(const Screen& screen) {
  serviceSignals();
  // The screen counts its changes: an idle key poll costs no copy.
  if (&screen == lastScreen_ && screen.version() == lastVersion_ && pending_.empty()) return;
  lastScreen_ = &screen;
  lastVersion_ = screen.version();
  Frame frame = frameOf(screen);
  if (shown_ && frame == *shown_ && pending_.empty()) return;
  shown_ = frame;
  draw();
}

void TtyDevice::draw() {
  std::string bytes = std::move(pending_);
  pending_.clear();
  if (shown_ && !released_) bytes += render(state_, *shown_, caps_);
  if (!bytes.empty()) output(bytes);
}

// A terminating signal gives up a write blocked on a terminal that stopped
// reading, and ends the program as it would have between frames.
void TtyDevice::output(const std::string& bytes) {
  if (writeAll(out_, bytes, signals::terminating)) return;
  if (signals::terminating()) serviceSignals();
  closed();
}

void TtyDevice::closed() {
  signals::restoreOnce();
  throw ProgramEnd{1};
}

// ---- Keys and waiting ----------------------------------------------------

std::optional<Key> TtyDevice::readKey(Duration timeout) {
  if (!pending_.empty()) draw();
  const Duration until = now() + timeout;
  for (;;) {
    serviceSignals();
    if (!keys_.empty()) {
      const Key k = keys_.front();
      keys_.pop_front();
      return k;
    }
    if (!waitInput(until)) return std::nullopt;
  }
}

void TtyDevice::sleepUntil(Duration until) {
  if (!pending_.empty()) draw();
  do {
    serviceSignals();
  } while (waitInput(until));
}

// Blocks until input, a signal, the decoder's deadline or `until`; decodes
// what came. False once `until` has passed with nothing more to read.
bool TtyDevice::waitInput(Duration until) {
  const Duration start = now();
  Duration wake = until;
  if (const auto due = decoder_.deadline(); due && *due < wake) wake = *due;
  const auto waitMs =
      wake > start ? (duration_cast<std::chrono::microseconds>(wake - start).count() + 999) / 1000
                   : 0;
  std::array<pollfd, 2> fds = {{{in_, POLLIN, 0}, {signals::wakeFd(), POLLIN, 0}}};
  const int n = ::poll(fds.data(), fds[1].fd >= 0 ? 2 : 1, static_cast<int>(waitMs));
  if (n < 0) {
    if (errno != EINTR) closed();
    return true;
  }
  if (fds[0].revents & POLLIN) {
    readInput();
    return true;
  }
  if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) closed();
  if (fds[1].revents & POLLIN) {
    signals::drainWake();
    return true;
  }
  std::vector<Input> inputs;
  decoder_.expire(now(), inputs);
  take(inputs);
  return now() < until;
}

void TtyDevice::readInput() {
  std::array<char, kReadSize> buffer{};
  const ssize_t n = ::read(in_, buffer.data(), buffer.size());
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) closed();  // end of file or EIO: the terminal has gone
  std::vector<Input> inputs;
  decoder_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), now(), inputs);
  take(inputs);
}

void TtyDevice::take(std::vector<Input>& inputs) {
  for (const Input& in : inputs) {
    if (const Key* k = std::get_if<Key>(&in)) {
      keys_.push_back(*k);
    } else if (!report_) {
      report_ = std::get<CursorReport>(in);
      decoder_.expectCursorReport(false);
      learnWidth(*report_);
    }
  }
}

// The answer to the start-up probe; a late one still counts, with a redraw.
void TtyDevice::learnWidth(CursorReport report) {
  const bool wide = report.col == 3;
  if (wide == caps_.ambiguousWide) return;
  caps_.ambiguousWide = wide;
  state_ = TermState{};
  if (shown_) draw();
}

void TtyDevice::discardTypedAhead() {
  ::tcflush(in_, TCIFLUSH);
  keys_.clear();
  decoder_.reset();
}

// ---- Signals -------------------------------------------------------------

void TtyDevice::serviceSignals() {
  const signals::Pending p = signals::take();
  if (p.terminate) {
    signals::restoreOnce();
    throw TerminatedBySignal{p.terminate};
  }
  if (p.stop) suspend();
  if (p.resume) resume();
  if (p.resize && !released_) {
    querySize();
    state_ = TermState{};
    draw();
  }
}

// SIGTSTP from outside (Ctrl+Z itself is a key): give the terminal back,
// stop, and take it again when continued.
void TtyDevice::suspend() {
  if (!released_) signals::restoreOnce();
  ::kill(::getpid(), SIGSTOP);
  resume();
}

// SIGCONT: raw mode again and a full redraw, if the terminal is ours.
void TtyDevice::resume() {
  if (released_ || !inForeground(in_)) return;
  enter();
  draw();
}

void TtyDevice::releaseTerminal() {
  if (!pending_.empty()) draw();
  signals::restoreOnce();
  released_ = true;
}

void TtyDevice::reclaimTerminal() {
  enter();
  draw();
}

// ---- Sound and time ------------------------------------------------------

void TtyDevice::bell() {
  pending_ += caps_.linuxConsole ? linuxBell(800, milliseconds(220)) : std::string("\a");
}

// Tones need a tone device; only the Linux console has one reachable by
// escape sequences (its PC speaker). Elsewhere a tone is silent.
void TtyDevice::tone(double hertz, Duration length) {
  if (caps_.linuxConsole && hertz >= 20 && hertz <= 32767) pending_ += linuxBell(hertz, length);
}

Duration TtyDevice::now() {
  return duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

double TtyDevice::secondsSinceMidnight() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

}  // namespace console::tty
