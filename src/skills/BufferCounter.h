#pragma once

// gongDown: holds back 3 percent of the bearer's stat 1 per stack; no duration, no ticks.

#include "skills/BufferTick.h"

namespace game {

class BufferCounter : public BufferTick {
 public:
  static constexpr const char* kLabel = "攻降";

  // The amount of stat 1 currently held back.
  int takenStat1 = 0;

  void OnApplied() override { CreateIcon(kLabel); }
  void Apply(int amount, bool spread) override;
  void ApplyTick() override;
  void Clear() override;
};

}  // namespace game
