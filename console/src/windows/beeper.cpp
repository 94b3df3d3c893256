/*
 * Queues tones for a detached worker thread that plays them one by one with the blocking Beep
 * call. The Beeper and the worker share the Queue through a shared_ptr, so it outlives the Beeper
 * while the worker runs.
 */
#include "windows/beeper.hpp"

#include <windows.h>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace console::windows {

struct Beeper::Queue {
  struct Tone {
    DWORD hertz;
    DWORD milliseconds;
  };
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<Tone> tones;
  bool stopping = false;
};

namespace {

// Beep's own range of frequencies.
constexpr double kLowestHertz = 37;
constexpr double kHighestHertz = 32767;

void playAll(const std::shared_ptr<Beeper::Queue>& queue) {
  for (;;) {
    Beeper::Queue::Tone tone{};
    {
      std::unique_lock lock(queue->mutex);
      // Stopping is checked first, so queued tones are never played after destruction.
      queue->ready.wait(lock, [&] { return queue->stopping || !queue->tones.empty(); });
      if (queue->stopping) return;
      tone = queue->tones.front();
      queue->tones.pop_front();
    }
    // Beep runs outside the lock, so play can queue more tones meanwhile.
    Beep(tone.hertz, tone.milliseconds);
  }
}

}  // namespace

Beeper::Beeper() : queue_(std::make_shared<Queue>()) {
  std::thread(playAll, queue_).detach();
}

Beeper::~Beeper() {
  {
    const std::lock_guard lock(queue_->mutex);
    queue_->stopping = true;
    queue_->tones.clear();
  }
  queue_->ready.notify_all();
}

void Beeper::play(double hertz, std::chrono::milliseconds length) {
  // The negated range test also drops NaN; 440.4 Hz rounds to 440.
  if (!(hertz >= kLowestHertz && hertz <= kHighestHertz) || length.count() <= 0) return;
  {
    const std::lock_guard lock(queue_->mutex);
    queue_->tones.push_back(
        {static_cast<DWORD>(std::lround(hertz)), static_cast<DWORD>(length.count())});
  }
  queue_->ready.notify_one();
}

}  // namespace console::windows
