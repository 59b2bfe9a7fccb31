#pragma once

// xue (bleeding): damage to its bearer each time the bearer makes a short or far attack.

#include "skills/BufferTick.h"

namespace game {

class BufferContinue : public BufferTick {
 public:
  static constexpr const char* kLabel = "血";

  BufferContinue() { stackCap = 30; }
  void OnApplied() override { CreateIcon(kLabel); }
  void ApplyTickDamage();
};

}  // namespace game
