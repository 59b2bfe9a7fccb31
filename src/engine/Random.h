#pragma once

#include <cstdint>

namespace engine {

// PCG32 (XSH-RR, 64-bit state, fixed increment) with our own range reduction, so a
// seed gives the same draws on every machine and standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL);

  void Seed(uint64_t seed);

  // Raw 32-bit draw.
  uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  // Unbiased: rejection sampling on the 32-bit draw.
  int Next(int minInclusive, int maxExclusive);
  // Double in [0, 1) from 53 random bits (two draws).
  double NextDouble();

  // The engine's global random source; tests seed it.
  static Random& Global();

 private:
  uint64_t state_ = 0;
};

}  // namespace engine
