#include "shuffle_random.hpp"

#include <cstdint>

#include "console/bit_copy.hpp"

namespace cardgame {
namespace {

// Seeds from every bit of the time, fraction included, so that games
// started a moment apart deal differently.
// Both halves of the time's bits go into the seed.
std::mt19937 engineFor(double seconds) {
  const auto bits = console::bitCopy<std::uint64_t>(seconds);
  std::seed_seq seed{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
  return std::mt19937(seed);
}

constexpr int kFractionBits = 24;
constexpr float kFractionScale = 1.0f / static_cast<float>(1u << kFractionBits);

}  // namespace

ShuffleRandom::ShuffleRandom(double secondsSinceMidnight)
    : engine_(engineFor(secondsSinceMidnight)) {}

float ShuffleRandom::operator()() {
  return static_cast<float>(engine_() >> (32 - kFractionBits)) * kFractionScale;
}

}  // namespace cardgame
