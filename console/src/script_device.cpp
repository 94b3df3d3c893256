#include "console/script_device.hpp"

#include <algorithm>

#include "console/screen.hpp"

namespace console {

ScriptDevice& ScriptDevice::type(std::string_view chars) {
  for (char c : chars) script_.emplace_back(Key::character(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptDevice& ScriptDevice::line(std::string_view chars) {
  return type(chars).key(Key::character(ch::kEnter));
}

ScriptDevice& ScriptDevice::key(Key k) {
  script_.emplace_back(k);
  return *this;
}

ScriptDevice& ScriptDevice::gap(Duration length) {
  script_.emplace_back(Gap{Duration::zero(), length});
  return *this;
}

ScriptDevice& ScriptDevice::at(Duration when) {
  script_.emplace_back(Gap{when, Duration::zero(), true});
  return *this;
}

ScriptDevice& ScriptDevice::setSecondsSinceMidnight(double seconds) {
  midnightSeconds_ = seconds;
  return *this;
}

int ScriptDevice::bells() const {
  return static_cast<int>(
      std::count_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return s.bell; }));
}

int ScriptDevice::tones() const {
  return static_cast<int>(sounds_.size()) - bells();
}

void ScriptDevice::present(const Screen& screen) {
  if (screen.version() == lastVersion_) return;
  lastVersion_ = screen.version();
  ++frames_;
}

// A gap's time starts when it reaches the front of the script, that is
// once every key before it has been read (or thrown away). A look without
// waiting finds nothing once the script is done; only a wait for a key that
// can never come ends the run.
std::optional<Key> ScriptDevice::readKey(Duration timeout) {
  for (;;) {
    if (script_.empty()) {
      if (timeout <= Duration::zero()) return std::nullopt;
      throw ScriptExhausted{};
    }
    if (const Key* key = std::get_if<Key>(&script_.front())) {
      const Key result = *key;
      script_.pop_front();
      return result;
    }
    Gap& gap = std::get<Gap>(script_.front());
    if (!gap.started) {
      gap.started = true;
      gap.until = now_ + gap.length;
    }
    if (now_ >= gap.until) {
      script_.pop_front();
      continue;
    }
    if (timeout <= Duration::zero()) return std::nullopt;
    if (now_ + timeout < gap.until) {
      now_ += timeout;
      return std::nullopt;
    }
    now_ = gap.until;
  }
}

void ScriptDevice::discardTypedAhead() {
  while (!script_.empty() && std::holds_alternative<Key>(script_.front())) script_.pop_front();
}

void ScriptDevice::bell(double hertz, Duration length) {
  sounds_.push_back(Sound{now_, hertz, length, true});
}

void ScriptDevice::tone(double hertz, Duration length) {
  sounds_.push_back(Sound{now_, hertz, length, false});
}

double ScriptDevice::secondsSinceMidnight() {
  return midnightSeconds_ + std::chrono::duration<double>(now_).count();
}

void ScriptDevice::sleepUntil(Duration until) {
  now_ = std::max(now_, until);
}

}  // namespace console
