#pragma once
// The shuffle's random fractions: evenly spread in [0, 1), 24-bit, from a
// generator seeded with the time of day.
#include <cstdint>
#include <random>

namespace cardgame {

class ShuffleRandom {
 public:
  explicit ShuffleRandom(double secondsSinceMidnight);
  float operator()();

 private:
  std::mt19937 engine_;
};

}  // namespace cardgame
