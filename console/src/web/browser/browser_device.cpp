#include "web/browser/browser_device.hpp"

#include <emscripten.h>

#include <chrono>

#include "web/browser/page_bridge.hpp"

namespace console::web {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// A key ends the wait at once, so its length only sets how often a program
// polling for keys wakes the page while nothing happens; each wake unwinds
// and rewinds the program's stack, which costs more than a terminal's poll.
constexpr Duration kIdlePollWait = std::chrono::seconds(5);

double millisecondsOf(Duration d) {
  return std::chrono::duration_cast<Milliseconds>(d).count();
}

}  // namespace

static_assert(kCellBytes == 2 * Screen::kRows * Screen::kCols);

BrowserDevice::BrowserDevice() : start_(emscripten_get_now()) {}

// The screen counts its changes, so an idle key poll hands the page nothing.
void BrowserDevice::present(const Screen& screen) {
  if (&screen == lastScreen_ && screen.version() == lastVersion_) return;
  lastScreen_ = &screen;
  lastVersion_ = screen.version();
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) {
      const Cell& cell = screen.cell(r, c);
      const auto i = 2 * static_cast<std::size_t>((r - 1) * Screen::kCols + (c - 1));
      cells_[i] = cell.ch;
      cells_[i + 1] = cell.attr;
    }
  }
  const CursorShape shape = screen.cursorShape();
  pageShow(cells_.data(), screen.row(), screen.col(), screen.cursorVisible(), shape.first,
           shape.last);
}

std::optional<Key> BrowserDevice::takeKey() {
  const int k = pageTakeKey();
  if (k < 0) return std::nullopt;
  return Key{k >= 256, static_cast<std::uint8_t>(k & 0xFF)};
}

// Yields to the page until a key comes or the time is up; a key ends the
// wait at once.
std::optional<Key> BrowserDevice::readKey(Duration timeout) {
  const Duration until = now() + timeout;
  for (;;) {
    if (auto key = takeKey()) return key;
    const Duration left = until - now();
    if (left <= Duration::zero()) return std::nullopt;
    pageWait(millisecondsOf(left), true);
  }
}

// Keys typed meanwhile stay queued on the page for later reads.
void BrowserDevice::sleepUntil(Duration until) {
  for (Duration left = until - now(); left > Duration::zero(); left = until - now()) {
    pageWait(millisecondsOf(left), false);
  }
}

Duration BrowserDevice::idlePollWait() const {
  return kIdlePollWait;
}

void BrowserDevice::discardTypedAhead() {
  pageDiscardKeys();
}

// The bell is the PC speaker's beep, sounded as the console's beep tone.
void BrowserDevice::bell(double hertz, Duration length) {
  tone(hertz, length);
}

void BrowserDevice::tone(double hertz, Duration length) {
  pageTone(hertz, millisecondsOf(length));
}

Duration BrowserDevice::now() {
  return std::chrono::duration_cast<Duration>(Milliseconds(emscripten_get_now() - start_));
}

double BrowserDevice::secondsSinceMidnight() {
  return pageSecondsSinceMidnight();
}

}  // namespace console::web
