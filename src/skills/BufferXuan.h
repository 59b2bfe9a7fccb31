#pragma once

// xuan (dizziness): its effect value is read by the battle's turn rules. Blocked by an
// active ming.

#include "skills/BufferTick.h"

namespace game {

class BufferXuan : public BufferTick {
 public:
  static constexpr const char* kLabel = "眩";

  BufferXuan() { stackCap = 30; }
  void OnApplied() override { CreateIcon(kLabel); }
  void Apply(int amount, bool spread) override;
  int GetEffectValue() override;
};

}  // namespace game
