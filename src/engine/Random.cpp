#include "engine/Random.h"

namespace engine {

namespace {
// PCG32's default multiplier and stream; the increment must be odd.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

// The reference seeding: state 0, one step, add the seed, one step.
void Random::Seed(uint64_t seed) {
  state_ = 0;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span fits in 32 bits even for the full int range.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Reject the low draws that would make some residues more likely than others.
  uint32_t threshold = static_cast<uint32_t>(-span) % span;
  uint32_t r;
  do {
    r = NextU32();
  } while (r < threshold);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + (r % span));
}

double Random::NextDouble() {
  uint64_t high = NextU32() >> 5;  // 27 bits
  uint64_t low = NextU32() >> 6;   // 26 bits
  return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

Random& Random::Global() {
  static Random global;
  return global;
}

}  // namespace engine
