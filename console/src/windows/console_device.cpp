#include "windows/console_device.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/failure.hpp"
#include "windows/console_hold.hpp"
#include "windows/key_record.hpp"

namespace console::windows {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// Keys held for the program at most: beyond that the rest stays in the
// console's input buffer until the program takes these.
constexpr std::size_t kKeysHeldMax = 4096;
// How often a long wait looks at the window's size.
constexpr Duration kSizeCheck = std::chrono::milliseconds(250);
constexpr DWORD kRecordsPerRead = 64;
// A held-down key repeats; more repeats than this in one record are dropped.
constexpr WORD kRepeatsMax = 64;
constexpr WORD kNoticeAttributes = 0x07;  // light grey on black
// The program's buffer: no wrap at the end of a line, so the bottom-right
// cell never scrolls it.
constexpr DWORD kOutputMode = ENABLE_PROCESSED_OUTPUT;

static_assert(state::kRightAlt == RIGHT_ALT_PRESSED && state::kLeftAlt == LEFT_ALT_PRESSED &&
              state::kRightCtrl == RIGHT_CTRL_PRESSED && state::kLeftCtrl == LEFT_CTRL_PRESSED &&
              state::kShift == SHIFT_PRESSED);

SHORT toShort(int n) {
  return static_cast<SHORT>(n);
}

CHAR_INFO charInfoOf(const Cell& cell) {
  const ConsoleCell c = consoleCellOf(cell);
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(c.glyph);
  info.Attributes = c.attributes;
  return info;
}

// Writes the cells of `frame` in rows firstRow to lastRow and columns
// firstCol to lastCol into `buffer`, the frame's top left at `origin`, in
// one call.
void writeCells(HANDLE buffer, const tty::Frame& frame, COORD origin, int firstRow, int lastRow,
                int firstCol, int lastCol) {
  const int width = lastCol - firstCol + 1;
  const int height = lastRow - firstRow + 1;
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(width) * height);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      cells[r * width + c] = charInfoOf(frame.at(firstRow + r, firstCol + c));
    }
  }
  SMALL_RECT area{toShort(origin.X + firstCol - 1), toShort(origin.Y + firstRow - 1),
                  toShort(origin.X + lastCol - 1), toShort(origin.Y + lastRow - 1)};
  WriteConsoleOutputW(buffer, cells.data(), COORD{toShort(width), toShort(height)}, COORD{0, 0},
                      &area);
}

// Blanks `rows` whole rows of `cols` cells from row `top` (from 0).
void clearRows(HANDLE buffer, int top, int rows, int cols, WORD attributes) {
  const DWORD count = static_cast<DWORD>(rows) * cols;
  const COORD from{0, toShort(top)};
  DWORD written = 0;
  FillConsoleOutputCharacterW(buffer, L' ', count, from, &written);
  FillConsoleOutputAttribute(buffer, attributes, count, from, &written);
}

}  // namespace

ConsoleDevice::ConsoleDevice(HANDLE input, HANDLE output)
    : input_(input), found_(output), start_(std::chrono::steady_clock::now()) {
  if (!hold::take(input_, found_)) throw ProgramEnd{1};
  screen_ =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen_ == INVALID_HANDLE_VALUE) {
    hold::release();
    throw ProgramEnd{1};
  }
  enter();
}

ConsoleDevice::~ConsoleDevice() {
  hold::release();
  CloseHandle(screen_);
}

void ConsoleDevice::enter() {
  hold::enter(screen_);
  SetConsoleMode(screen_, kOutputMode);
  released_ = false;
  shown_.reset();
  noticeShown_ = false;
  fitToWindow();
}

// The program's buffer is the size of the window (no scroll bars); true
// when that size changed.
bool ConsoleDevice::fitToWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen_, &info)) return false;
  const int cols = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (info.dwSize.X != cols || info.dwSize.Y != rows || info.srWindow.Left != 0 ||
      info.srWindow.Top != 0) {
    const SMALL_RECT window{0, 0, toShort(cols - 1), toShort(rows - 1)};
    SetConsoleWindowInfo(screen_, TRUE, &window);
    SetConsoleScreenBufferSize(screen_, COORD{toShort(cols), toShort(rows)});
  }
  if (rows == size_.rows && cols == size_.cols) return false;
  size_.rows = rows;
  size_.cols = cols;
  shown_.reset();
  noticeShown_ = false;
  return true;
}

// ---- Showing frames ------------------------------------------------------

void ConsoleDevice::present(const Screen& screen) {
  // The screen counts its changes: an idle key poll costs no copy.
  if (&screen == lastScreen_ && screen.version() == lastVersion_) return;
  lastScreen_ = &screen;
  lastVersion_ = screen.version();
  target_ = tty::frameOf(screen);
  if (released_) return;
  fitToWindow();
  draw();
}

void ConsoleDevice::draw() {
  if (!target_) return;
  if (!size_.bigEnough()) {
    drawNotice();
    return;
  }
  if (noticeShown_) {
    clearRows(screen_, 0, size_.rows, size_.cols, kNoticeAttributes);
    noticeShown_ = false;
  }
  const std::vector<Span> spans =
      changedSpans(shown_ ? &*shown_ : nullptr, *target_, size_.shownRows());
  if (!spans.empty()) {
    // One write for all that changed, so the console repaints once.
    int first = tty::Frame::kCols;
    int last = 1;
    for (const Span& span : spans) {
      first = std::min(first, span.first);
      last = std::max(last, span.last);
    }
    writeCells(screen_, *target_, COORD{0, 0}, spans.front().row, spans.back().row, first, last);
  }
  shown_ = target_;
  placeCursor();
}

void ConsoleDevice::placeCursor() {
  const tty::Frame& frame = *shown_;
  const bool visible = frame.cursorVisible && frame.cursorRow <= size_.shownRows();
  const CONSOLE_CURSOR_INFO cursor{static_cast<DWORD>(cursorPercent(frame.shape)),
                                   visible ? TRUE : FALSE};
  if (visible) {
    SetConsoleCursorPosition(screen_,
                             COORD{toShort(frame.cursorCol - 1), toShort(frame.cursorRow - 1)});
  }
  SetConsoleCursorInfo(screen_, &cursor);
}

// A window too small for the screen shows what it needs instead, once per size.
void ConsoleDevice::drawNotice() {
  if (noticeShown_) return;
  clearRows(screen_, 0, size_.rows, size_.cols, kNoticeAttributes);
  const std::string text = tty::tooSmallNotice(size_.rows, size_.cols);
  const std::wstring wide(text.begin(), text.end());
  DWORD written = 0;
  WriteConsoleOutputCharacterW(screen_, wide.data(), static_cast<DWORD>(wide.size()), COORD{0, 0},
                               &written);
  const CONSOLE_CURSOR_INFO hidden{1, FALSE};
  SetConsoleCursorInfo(screen_, &hidden);
  noticeShown_ = true;
  shown_.reset();
}

// ---- Keys and waiting ----------------------------------------------------

std::optional<Key> ConsoleDevice::readKey(Duration timeout) {
  const Duration until = now() + timeout;
  for (;;) {
    // While the too-small notice is up, keys wait until the screen fits.
    if (!keys_.empty() && size_.bigEnough()) {
      const Key k = keys_.front();
      keys_.pop_front();
      return k;
    }
    if (!waitInput(until)) return std::nullopt;
  }
}

void ConsoleDevice::sleepUntil(Duration until) {
  while (waitInput(until)) {
  }
}

// Blocks until input or `until`; takes what came. False once `until` has
// passed with nothing more to read. A window resized without its buffer
// sends no event, so its size is looked at every kSizeCheck of a long wait.
bool ConsoleDevice::waitInput(Duration until) {
  const Duration left = until - now();
  const Duration wait = std::clamp(left, Duration::zero(), kSizeCheck);
  const auto waitMs = static_cast<DWORD>((wait.count() + 999) / 1000);
  DWORD woken = WAIT_TIMEOUT;
  if (keys_.size() < kKeysHeldMax) {
    woken = WaitForSingleObject(input_, waitMs);
  } else {
    Sleep(waitMs);  // the rest waits in the console's buffer
  }
  switch (woken) {
    case WAIT_OBJECT_0:
      readInput();
      return true;
    case WAIT_TIMEOUT:
      if (!released_ && fitToWindow()) draw();
      return now() < until;
    default:
      closed();
  }
}

void ConsoleDevice::readInput() {
  std::array<INPUT_RECORD, kRecordsPerRead> records{};
  DWORD count = 0;
  if (!ReadConsoleInputW(input_, records.data(), kRecordsPerRead, &count)) closed();
  bool resized = false;
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized = true;
    if (record.EventType != KEY_EVENT) continue;  // mouse, focus and menu events
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const std::optional<Key> key =
        keyOfRecord({event.bKeyDown != FALSE, event.wVirtualScanCode,
                     static_cast<char16_t>(event.uChar.UnicodeChar), event.dwControlKeyState});
    if (!key) continue;
    const WORD repeats = std::clamp<WORD>(event.wRepeatCount, 1, kRepeatsMax);
    for (WORD n = 0; n < repeats; ++n) keys_.push_back(*key);
  }
  if (resized && !released_ && fitToWindow()) draw();
}

void ConsoleDevice::discardTypedAhead() {
  FlushConsoleInputBuffer(input_);
  keys_.clear();
}

void ConsoleDevice::closed() {
  released_ = true;
  hold::restoreOnce();
  throw ProgramEnd{1};
}

// ---- Handing the console over ----------------------------------------------

void ConsoleDevice::releaseTerminal() {
  giveBack();
}

void ConsoleDevice::reclaimTerminal() {
  enter();
  draw();
}

void ConsoleDevice::finish() {
  giveBack();
}

// A picture that still says something (anything but a cleared screen) is
// written into the console's own buffer, its window cleared first, from
// the window's top, with the cursor on the row below it; then the console
// is given back.
void ConsoleDevice::giveBack() {
  if (released_) return;
  released_ = true;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (target_ && size_.bigEnough() && GetConsoleScreenBufferInfo(found_, &info)) {
    const int last = std::min(tty::lastRowWithGlyph(*target_, size_.shownRows()),
                              static_cast<int>(info.dwSize.Y));
    const int cols = std::min(tty::Frame::kCols, static_cast<int>(info.dwSize.X));
    if (last > 0 && cols > 0) {
      const int top = std::min<int>(info.srWindow.Top, info.dwSize.Y - last);
      const COORD origin{info.srWindow.Left, toShort(top)};
      clearRows(found_, top, info.srWindow.Bottom - top + 1, info.dwSize.X, info.wAttributes);
      writeCells(found_, *target_, origin, 1, last, 1, std::min(cols, info.dwSize.X - origin.X));
      SetConsoleCursorPosition(found_, COORD{0, toShort(std::min(top + last, info.dwSize.Y - 1))});
    }
  }
  hold::restoreOnce();
}

// ---- Sound and time ------------------------------------------------------

void ConsoleDevice::bell(double hertz, Duration length) {
  beeper_.play(hertz, duration_cast<milliseconds>(length));
}

void ConsoleDevice::tone(double hertz, Duration length) {
  beeper_.play(hertz, duration_cast<milliseconds>(length));
}

Duration ConsoleDevice::now() {
  return duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

double ConsoleDevice::secondsSinceMidnight() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return local.wHour * 3600.0 + local.wMinute * 60.0 + local.wSecond + local.wMilliseconds / 1000.0;
}

}  // namespace console::windows
