#include "shuffle_random.hpp"

#include <cstdint>

#include "console/bit_copy.hpp"

namespace cardgame {
namespace {

// Seeds from every bit of the time, fraction included, so that games
// started a moment apart deal differently.
std::seed_seq seedOf(double seconds) {
  const auto bits = console::bitCopy<std::uint64_t>(seconds);
  return std::seed_seq{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
}

constexpr int kFractionBits = 24;
constexpr float kFractionScale = 1.0f / static_cast<float>(1u << kFractionBits);

}  // namespace

ShuffleRandom::ShuffleRandom(double secondsSinceMidnight) {
  std::seed_seq seed = seedOf(secondsSinceMidnight);
  engine_.seed(seed);
}

float ShuffleRandom::operator()() {
  return static_cast<float>(engine_() >> (32 - kFractionBits)) * kFractionScale;
}

}  // namespace cardgame
