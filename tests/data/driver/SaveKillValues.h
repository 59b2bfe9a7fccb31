#pragma once

// What the kill driver puts in its nth save, so that a test reading the store can tell a
// whole save from a torn one. The long text changes length from save to save, so that
// each save rewrites a different run of pages.

#include <string>

#include "data/PlayerData.h"

namespace game::killcheck {

// The store's server id for the driver's saves.
inline constexpr const char* kServerId = "kill";

inline int CoinsOf(int count) { return static_cast<int>((static_cast<long long>(count) * 7919) % 1000003); }

inline std::string TextOf(int count) {
  const size_t length = 2000 + static_cast<size_t>((count * 7717) % 60000);
  return std::string(length, static_cast<char>('a' + count % 26));
}

// Sets the values the save with this counter carries.
inline void Fill(PlayerData& p, int count) {
  p.coins = CoinsOf(count);
  p.day = count;
  p.textA = TextOf(count);
}

inline bool Matches(const PlayerData& p) {
  return p.coins == CoinsOf(p.saveCount) && p.day == p.saveCount && p.textA == TextOf(p.saveCount);
}

}  // namespace game::killcheck
