#pragma once
// Tones through the Windows Beep call, which blocks while the tone plays:
// a worker thread plays them in the order given, so the program goes on
// meanwhile. The console already waits for one tone to end before it
// starts the next, so the queue holds the one playing and at most a few.
#include <chrono>
#include <memory>

namespace console::windows {

class Beeper {
 public:
  Beeper();
  // Tones not yet started are dropped; one playing ends by itself (the
  // worker is left to finish it, so the program's end never waits for it).
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  void play(double hertz, std::chrono::milliseconds length);

  struct Queue;  // shared with the worker

 private:
  std::shared_ptr<Queue> queue_;
};

}  // namespace console::windows
