#pragma once
// The device of a real terminal: raw mode, the alternate screen, the diff
// renderer, the key decoder and the signals, on the terminal's descriptors.
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/device.hpp"
#include "drawing/frame.hpp"
#include "drawing/painter.hpp"
#include "drawing/term_caps.hpp"
#include "input/key_decoder.hpp"

namespace console::tty {

// Thrown out of a device operation when SIGTERM, SIGHUP, SIGINT or SIGQUIT
// arrived; the terminal is restored by then.
struct TerminatedBySignal {
  int signal = 0;
};

class TtyDevice final : public Device {
 public:
  // Takes the terminal on `in` (keys, modes) and `out` (drawing): signal
  // handlers, raw mode, the alternate screen. The destructor gives it back.
  TtyDevice(int in, int out, TermCaps caps);
  ~TtyDevice() override;
  TtyDevice(const TtyDevice&) = delete;
  TtyDevice& operator=(const TtyDevice&) = delete;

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

  // The program has ended (returned or ProgramEnd): shows its last frame
  // and gives the terminal back, keeping a picture that says something.
  void finish();

  const TermCaps& caps() const { return caps_; }

 private:
  void enter();
  void awaitForeground();
  void giveBack();
  void querySize();
  void probe();
  void useKeyReports();
  void serviceSignals();
  void stopAsTyped();
  void readTypedAhead();
  void suspend();
  void resume();
  void draw();
  void output(const std::string& bytes);
  bool waitInput(Duration until);
  void readInput();
  void take(std::vector<Input>& inputs);
  void learnWidth(CursorReport report);
  [[noreturn]] void closed();

  int in_;
  int out_;
  termios saved_{};
  TermCaps caps_;
  TermState state_;
  std::optional<Frame> shown_;  // the frame last presented
  const Screen* lastScreen_ = nullptr;
  std::uint64_t lastVersion_ = 0;
  KeyDecoder decoder_;
  std::deque<Key> keys_;
  std::optional<CursorReport> report_;
  std::optional<Key> suspendKey_;  // the key the terminal's suspend character reads as
  std::string pending_;            // bell and tone bytes, sent with the next frame
  bool released_ = false;
  bool stopping_ = false;     // reading what was typed before a stop
  bool closed_ = false;       // the terminal has gone
  bool keyReports_ = false;   // the terminal answered the kitty keyboard query
  std::string restoreBytes_;  // the modes given back, before the main screen
  std::chrono::steady_clock::time_point start_;
};

}  // namespace console::tty
