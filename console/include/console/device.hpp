#pragma once
// What the outside world is to the console: somewhere to show the screen, a
// source of keys, a speaker and a clock. A real terminal and the test device
// implement it; nothing about the programs' rules crosses it.
#include <chrono>
#include <optional>

#include "console/key.hpp"

namespace console {

class Screen;

// Time on the device's own clock (a virtual one in tests).
using Duration = std::chrono::microseconds;

class Device {
 public:
  virtual ~Device() = default;

  // Shows the screen model as it is now. Cheap when nothing changed.
  virtual void present(const Screen& screen) = 0;

  // The next key typed, waiting at most `timeout` for one (zero: no wait).
  // Keys typed while the program was busy come first, in order. A closed
  // terminal throws ProgramEnd after restoring it.
  virtual std::optional<Key> readKey(Duration timeout) = 0;

  // The longest wait the device wants an empty key poll to grow to, where
  // that is longer than the console's own limit: on a web page every wait
  // is a timer, and a polling program should wake no faster than the
  // cursor blinks. Zero leaves it to the console. A key ends any wait.
  virtual Duration idlePollWait() const { return Duration::zero(); }

  // Throws away every key typed so far and not yet read.
  virtual void discardTypedAhead() = 0;

  // The terminal bell (the audible part of a beep). A device that sounds
  // it as a tone plays `hertz` for `length`; a terminal rings its own.
  virtual void bell(double hertz, Duration length) = 0;
  // Starts a tone of `hertz` lasting `length`; returns at once.
  virtual void tone(double hertz, Duration length) = 0;

  // Monotonic time since the device started.
  virtual Duration now() = 0;
  // Seconds since local midnight, with a fraction.
  virtual double secondsSinceMidnight() = 0;
  // Waits until `until` (device time), still collecting typed-ahead keys.
  virtual void sleepUntil(Duration until) = 0;

  // Hands the terminal back in its normal mode (before starting another
  // program), the picture shown left on it for that program, and takes it
  // again afterwards with a full redraw.
  virtual void releaseTerminal() {}
  virtual void reclaimTerminal() {}
};

}  // namespace console
