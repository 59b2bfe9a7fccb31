#pragma once

// huan (illusion): continuing damage of rate times the bearer's attack value at its turn
// step (a battle rule). Blocked by an active ming.

#include "skills/BufferTick.h"

namespace game {

class BufferHuan : public BufferTick {
 public:
  static constexpr const char* kLabel = "幻";

  BufferHuan() { stackCap = 50; }
  void OnApplied() override { CreateIcon(kLabel); }
  void Apply(int amount, bool spread) override;
};

}  // namespace game
