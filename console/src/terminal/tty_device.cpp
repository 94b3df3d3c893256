#include "terminal/tty_device.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <utility>

#include "console/failure.hpp"
#include "drawing/final_picture.hpp"
#include "drawing/renderer.hpp"
#include "terminal/signal_bridge.hpp"
#include "terminal/terminal_io.hpp"

namespace console::tty {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// Taking the terminal: CSI ?1049h alternate screen (saves the cursor),
// CSI ?7l autowrap off (the bottom-right cell never scrolls), and mouse
// reporting off in every form another program may have left on (X10, normal,
// button, any motion, SGR, urxvt), since a mouse report is no key.
constexpr std::string_view kEnter =
    "\x1b[?1049h\x1b[?7l\x1b[?9l\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1015l";
// Giving it back, in reverse: end any synchronized frame, drop the scroll
// region (ESC 7 / ESC 8 keep the cursor where it is), default colours, the
// user's cursor style, cursor shown, autowrap on; then the main screen.
constexpr std::string_view kModesBack =
    "\x1b[?2026l\x1b"
    "7\x1b[r\x1b"
    "8\x1b[0m\x1b[0 q\x1b[?25h\x1b[?7h";
constexpr std::string_view kMainScreen = "\x1b[?1049l";
// The kitty keyboard protocol: "disambiguate escape codes" pushed on the
// alternate screen's own stack (the restore pops it before leaving).
constexpr std::string_view kPushKeyboard = "\x1b[>1u";
// The Linux console: its cursor size, bell pitch and length back to default.
constexpr std::string_view kRestoreLinux = "\x1b[?0c\x1b[10]\x1b[11]";
// The kitty keyboard protocol query, which only terminals that speak it answer.
constexpr std::string_view kKeyboardQuery = "\x1b[?u";
// A process in the background whose stop is ignored (an orphaned process
// group) looks again this often for the terminal.
constexpr int kBackgroundRecheckMs = 1000;
constexpr std::size_t kReadSize = 4096;
// Keys held for the program at most, give or take one read: beyond that the
// rest stays in the terminal's own input buffer, which holds back whoever
// sends them (a huge paste while the program sleeps costs no memory).
constexpr std::size_t kKeysHeldMax = 4096;
// Reads at most taken at a stop, so that a sender that never pauses cannot
// hold the stop back.
constexpr int kTypedAheadReads = 16;
constexpr TermSize kFallbackSize{24, 80};

// The key the terminal's suspend character reads as (the kitty protocol
// reports Ctrl+Z as a key, not as that byte); none where it is disabled.
std::optional<Key> suspendKeyOf(const termios& modes) {
  const cc_t suspend = modes.c_cc[VSUSP];
  if (suspend == _POSIX_VDISABLE) return std::nullopt;
  KeyDecoder decoder;
  std::vector<Input> inputs;
  decoder.feed(static_cast<std::uint8_t>(suspend), Duration{}, inputs);
  if (inputs.size() != 1 || !std::holds_alternative<Key>(inputs.front())) return std::nullopt;
  return std::get<Key>(inputs.front());
}

std::string linuxBell(double hertz, Duration length) {
  return "\x1b[10;" + std::to_string(static_cast<int>(hertz)) + "]\x1b[11;" +
         std::to_string(std::max<long long>(1, duration_cast<milliseconds>(length).count())) +
         "]\a";
}

}  // namespace

// Started in the background, the program waits stopped, touching nothing,
// until the shell brings it to the foreground; only then are the modes it
// restores at the end noted (a shell at its prompt has its own meanwhile).
TtyDevice::TtyDevice(int in, int out, TermCaps caps)
    : in_(in), out_(out), caps_(std::move(caps)), start_(std::chrono::steady_clock::now()) {
  if (::tcgetattr(in_, &saved_) != 0) throw ProgramEnd{1};
  restoreBytes_ = std::string(kModesBack);
  // A frame cut short by a signal may have left the line-drawing set in use.
  if (caps_.sevenBit) restoreBytes_ += caps_.lines.exit;
  if (caps_.linuxConsole) restoreBytes_ += kRestoreLinux;
  signals::install(in_, out_, saved_, restoreBytes_ + std::string(kMainScreen));
  awaitForeground();
  if (::tcgetattr(in_, &saved_) != 0) throw ProgramEnd{1};
  suspendKey_ = suspendKeyOf(saved_);
  signals::install(in_, out_, saved_, restoreBytes_ + std::string(kMainScreen));
  enter();
  if (!caps_.linuxConsole) probe();
}

TtyDevice::~TtyDevice() {
  signals::restoreOnce();
  signals::uninstall();
}

// Called in the foreground only.
void TtyDevice::enter() {
  signals::rearm();
  const termios raw = rawModeOf(saved_);
  ::tcsetattr(in_, TCSANOW, &raw);
  released_ = false;
  state_ = TermState{};
  querySize();
  std::string bytes(kEnter);
  if (keyReports_) bytes += kPushKeyboard;
  signals::keyboardPushed(keyReports_);
  output(bytes);
}

// Stops the process, as the kernel stops a background job that touches its
// terminal, until the shell gives it the foreground (fg continues it).
void TtyDevice::awaitForeground() {
  while (!inForeground(in_)) {
    if (signals::terminating()) {
      signals::restoreOnce();
      throw TerminatedBySignal{signals::take().terminate};
    }
    signals::stopProcess(SIGTTOU);
    if (inForeground(in_)) break;
    // Not stopped (orphaned), or continued still in the background (bg):
    // wait for the next signal, or look again later.
    pollfd wake{signals::wakeFd(), POLLIN, 0};
    if (::poll(&wake, wake.fd >= 0 ? 1 : 0, kBackgroundRecheckMs) > 0) signals::drainWake();
  }
}

void TtyDevice::querySize() {
  const TermSize size = terminalSize(out_).value_or(terminalSize(in_).value_or(kFallbackSize));
  caps_.rows = size.rows;
  caps_.cols = size.cols;
}

// The answers come with the keys, whenever the terminal sends them; the
// first frame does not wait for them.
void TtyDevice::probe() {
  decoder_.expectCursorReport(true);
  decoder_.expectKeyboardFlags(true);
  output(std::string(startupProbe(caps_)) + std::string(kKeyboardQuery));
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
  closed_ = true;
  signals::restoreOnce();
  throw ProgramEnd{1};
}

// ---- Keys and waiting ----------------------------------------------------

std::optional<Key> TtyDevice::readKey(Duration timeout) {
  if (!pending_.empty()) draw();
  const Duration until = now() + timeout;
  for (;;) {
    serviceSignals();
    // While the too-small notice is up, keys wait until the screen fits.
    if (!keys_.empty() && caps_.bigEnough()) {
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
  // A negative descriptor is left out of the poll.
  const int keysFd = keys_.size() < kKeysHeldMax ? in_ : -1;
  std::array<pollfd, 2> fds = {{{keysFd, POLLIN, 0}, {signals::wakeFd(), POLLIN, 0}}};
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
      if (*k == suspendKey_) {
        if (!stopping_) stopAsTyped();  // a second one before the stop: the same stop
      } else {
        keys_.push_back(*k);
      }
    } else if (const auto* report = std::get_if<CursorReport>(&in)) {
      if (report_) continue;
      report_ = *report;
      decoder_.expectCursorReport(false);
      learnWidth(*report_);
    } else if (std::holds_alternative<KeyboardFlags>(in) && !keyReports_) {
      useKeyReports();
    }
  }
}

// The terminal speaks the kitty keyboard protocol: Esc becomes a key of
// its own, with no timeout.
void TtyDevice::useKeyReports() {
  keyReports_ = true;
  decoder_.keyReports(true);
  if (released_) return;
  signals::keyboardPushed(true);
  output(std::string(kPushKeyboard));
}

// The answer to the start-up probe; a late one still counts, with a redraw.
void TtyDevice::learnWidth(CursorReport report) {
  const bool wasWide = caps_.ambiguousWide;
  learnFromProbe(caps_, report.col);
  if (caps_.ambiguousWide == wasWide) return;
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
  for (signals::Pending p = signals::take(); p.any(); p = signals::take()) {
    if (p.terminate) {
      signals::restoreOnce();
      throw TerminatedBySignal{p.terminate};
    }
    if (p.stop) suspend();
    if (p.stop || p.resume) resume();
    if (p.resize && !released_) {
      querySize();
      state_ = TermState{};
      draw();
    }
  }
}

// The suspend character came as a key report: the job is stopped as the
// terminal stops it for the character itself, by SIGTSTP to its foreground
// process group, which comes back here as any SIGTSTP does.
void TtyDevice::stopAsTyped() {
  const pid_t foreground = ::tcgetpgrp(in_);
  if (foreground > 0) {
    ::kill(-foreground, SIGTSTP);
  } else {
    ::raise(SIGTSTP);
  }
}

// Keys typed before a stop are the program's: read now, or the shell
// would read them once the terminal is given back.
void TtyDevice::readTypedAhead() {
  pollfd typed{in_, POLLIN, 0};
  for (int reads = 0; reads < kTypedAheadReads; ++reads) {
    if (::poll(&typed, 1, 0) <= 0 || (typed.revents & POLLIN) == 0) return;
    readInput();
  }
}

// SIGTSTP, from the terminal's suspend character or from outside: gives
// the terminal back and stops by SIGTSTP's own default action. Continued
// (or never stopped: an orphaned process group is not), it comes back the
// one way, resume().
void TtyDevice::suspend() {
  if (!released_) {
    stopping_ = true;
    readTypedAhead();
    stopping_ = false;
    signals::restoreOnce();
  }
  signals::stopProcess(SIGTSTP);
}

// After a stop or any SIGCONT: once in the foreground, raw mode again and
// a full redraw, unless the terminal is lent to another program.
void TtyDevice::resume() {
  if (released_) return;
  awaitForeground();
  enter();
  draw();
}

// The picture stays on the main screen for the program that takes over.
void TtyDevice::releaseTerminal() {
  giveBack();
}

void TtyDevice::finish() {
  if (!closed_) giveBack();
}

// The last frame is shown, then the terminal given back. A picture that
// still says something (anything but a cleared screen: a message, a report,
// a menu left for the next program) is drawn again after the switch to the
// main screen, where it stays, with the cursor on the row below it. It is
// drawn before the saved modes return, in the mode the frames were drawn
// in: output processing would turn its line feeds into CR LF.
void TtyDevice::giveBack() {
  if (released_) return;
  if (!pending_.empty()) draw();
  released_ = true;
  std::string picture;
  if (shown_ && caps_.bigEnough() && !isCleared(*shown_, caps_)) {
    picture = pictureOnMainScreen(*shown_, caps_) + restoreBytes_;
  }
  signals::restoreOnce(picture);
}

void TtyDevice::reclaimTerminal() {
  enter();
  draw();
}

// ---- Sound and time ------------------------------------------------------

void TtyDevice::bell(double hertz, Duration length) {
  pending_ += caps_.linuxConsole ? linuxBell(hertz, length) : std::string("\a");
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
