#pragma once
// The device of the Windows console: the screen as the console's own cells
// (WriteConsoleOutputW) in a screen buffer of the program's own, keys from
// ReadConsoleInputW, tones through Beep on a worker thread.
#include <windows.h>

#include <chrono>
#include <deque>
#include <optional>

#include "console/device.hpp"
#include "drawing/frame.hpp"
#include "windows/beeper.hpp"
#include "windows/console_cells.hpp"

namespace console::windows {

class ConsoleDevice final : public Device {
 public:
  // Takes the console of `input` (keys) and `output` (the screen buffer the
  // program found active). The destructor gives it back.
  ConsoleDevice(HANDLE input, HANDLE output);
  ~ConsoleDevice() override;
  ConsoleDevice(const ConsoleDevice&) = delete;
  ConsoleDevice& operator=(const ConsoleDevice&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> readKey(Duration timeout) override;
  void discardTypedAhead() override;
  void bell(double hertz, Duration length) override;
  void tone(double hertz, Duration length) override;
  Duration now() override;
  double secondsSinceMidnight() override;
  void sleepUntil(Duration until) override;
  void releaseTerminal() override;
  void reclaimTerminal() override;

  // The program has ended: its last frame, unless a cleared screen, stays
  // in the console's own buffer with the cursor below it; the console is
  // given back.
  void finish();

 private:
  void enter();
  void giveBack();
  bool fitToWindow();
  void draw();
  void drawNotice();
  void placeCursor();
  bool waitInput(Duration until);
  void readInput();
  [[noreturn]] void closed();

  HANDLE input_;
  HANDLE found_;   // the screen buffer active at the start
  HANDLE screen_;  // the program's own screen buffer
  WindowSize size_;
  std::optional<tty::Frame> target_;  // the frame last presented
  std::optional<tty::Frame> shown_;   // what the screen buffer holds
  bool noticeShown_ = false;
  const Screen* lastScreen_ = nullptr;
  std::uint64_t lastVersion_ = 0;
  std::deque<Key> keys_;
  bool released_ = false;
  Beeper beeper_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace console::windows
