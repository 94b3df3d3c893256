#include "windows/console_hold.hpp"

#include <atomic>
#include <csignal>

namespace console::windows::hold {
namespace {

struct Found {
  HANDLE input = nullptr;
  HANDLE output = nullptr;  // the screen buffer active at the start
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  WORD attributes = 0;
};

Found found;
std::atomic<bool> taken{false};    // the console is in the programs' form
std::atomic<bool> lentOut{false};  // another program runs on it
std::atomic<bool> installed{false};

constexpr DWORD kRawInput = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
constexpr WORD kCScanCode = 46;  // the PC's C key
constexpr WCHAR kCtrlC = 3;

// A Ctrl+C that still comes as an event (sent by another program, or by a
// console that does not know processed input is off: wine's on a Unix
// terminal) is typed as the key the program takes it for.
void typeCtrlC() {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = TRUE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = 'C';
  record.Event.KeyEvent.wVirtualScanCode = kCScanCode;
  record.Event.KeyEvent.uChar.UnicodeChar = kCtrlC;
  record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  DWORD written = 0;
  WriteConsoleInputW(found.input, &record, 1, &written);
}

BOOL WINAPI onControl(DWORD event) {
  const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  if (interrupt && lentOut.load()) return TRUE;
  if (event == CTRL_C_EVENT && taken.load()) {
    typeCtrlC();
    return TRUE;
  }
  // Ctrl+Break, the window closing, log-off, shut-down: the default action
  // ends the process once the console is back.
  restoreOnce();
  return FALSE;
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* /*info*/) {
  restoreOnce();
  return EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int signal) {
  restoreOnce();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

bool take(HANDLE input, HANDLE output) {
  found = Found{};
  found.input = input;
  found.output = output;
  if (!GetConsoleMode(input, &found.inputMode)) return false;
  GetConsoleMode(output, &found.outputMode);
  GetConsoleCursorInfo(output, &found.cursor);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output, &info)) found.attributes = info.wAttributes;
  if (!installed.exchange(true)) {
    SetConsoleCtrlHandler(onControl, TRUE);
    SetUnhandledExceptionFilter(onCrash);
    std::signal(SIGABRT, onAbort);
  }
  return true;
}

void enter(HANDLE screen) {
  // Quick Edit stays as the user set it.
  SetConsoleMode(found.input, kRawInput | (found.inputMode & ENABLE_QUICK_EDIT_MODE));
  SetConsoleActiveScreenBuffer(screen);
  taken.store(true);
}

void restoreOnce() {
  if (!taken.exchange(false)) return;
  SetConsoleActiveScreenBuffer(found.output);
  SetConsoleMode(found.input, found.inputMode);
  SetConsoleMode(found.output, found.outputMode);
  SetConsoleCursorInfo(found.output, &found.cursor);
  SetConsoleTextAttribute(found.output, found.attributes);
}

void lend(bool lent) {
  lentOut.store(lent);
}

void release() {
  restoreOnce();
  if (!installed.exchange(false)) return;
  SetConsoleCtrlHandler(onControl, FALSE);
  SetUnhandledExceptionFilter(nullptr);
  std::signal(SIGABRT, SIG_DFL);
}

}  // namespace console::windows::hold
