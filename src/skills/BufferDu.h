#pragma once

// du (poison): a share of the bearer's current HP each tick; holders of SXF_YDZ elsewhere
// in the battle may heal from it. Blocked by SXF_CuiDu on the bearer and by an active jie.

#include "skills/BufferTick.h"

namespace game {

class BufferDu : public BufferTick {
 public:
  static constexpr const char* kLabel = "毒";

  BufferDu() { stackCap = 15; }
  void OnApplied() override { CreateIcon(kLabel); }
  void Apply(int amount, bool spread) override;
  void OnTick() override;
};

}  // namespace game
