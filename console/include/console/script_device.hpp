#pragma once
// The test device: keys scripted in advance, a virtual clock so that pauses
// and tones cost nothing, and a record of every bell, tone and frame shown.
#include <deque>
#include <string_view>
#include <variant>
#include <vector>

#include "console/device.hpp"

namespace console {

// Thrown by readKey when the program waits for a key after the script has
// run out. It is not a Failure, so no program's error trap catches it.
struct ScriptExhausted {};

class ScriptDevice : public Device {
 public:
  struct Sound {
    Duration at;  // device time when it started
    double hertz;
    Duration length;
    bool bell;  // the bell, not a tone
  };

  // Scripting keys: each byte of `chars` is one character key.
  ScriptDevice& type(std::string_view chars);
  ScriptDevice& line(std::string_view chars);  // the characters, then Enter
  ScriptDevice& key(Key k);
  ScriptDevice& extended(std::uint8_t scanCode) { return key(Key::scan(scanCode)); }
  // No key arrives until `length` of device time has passed.
  ScriptDevice& gap(Duration length);
  // No key arrives before device time `when` (keys typed at set times,
  // however long the program takes over the earlier ones).
  ScriptDevice& at(Duration when);
  ScriptDevice& setSecondsSinceMidnight(double seconds);

  // What happened.
  const std::vector<Sound>& sounds() const { return sounds_; }
  int bells() const;
  int tones() const;
  int frames() const { return frames_; }
  bool scriptDone() const { return script_.empty(); }

  // Device
  void present(const Screen& screen) override;
  std::optional<Key> readKey(Duration timeout) override;
  void discardTypedAhead() override;
  void bell(double hertz, Duration length) override;
  void tone(double hertz, Duration length) override;
  Duration now() override { return now_; }
  double secondsSinceMidnight() override;
  void sleepUntil(Duration until) override;

 private:
  struct Gap {
    Duration until;  // set when the gap is reached
    Duration length;
    bool started = false;
  };
  using Entry = std::variant<Key, Gap>;

  std::deque<Entry> script_;
  std::vector<Sound> sounds_;
  Duration now_{0};
  double midnightSeconds_ = 43200.0;
  int frames_ = 0;
  std::uint64_t lastVersion_ = ~std::uint64_t{0};
};

}  // namespace console
