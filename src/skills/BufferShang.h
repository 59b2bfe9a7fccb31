#pragma once

// shang (wound): cuts the healing its bearer receives by rate, and deals damage as its
// stacks leave. Blocked by an active han.

#include "skills/BufferTick.h"

namespace game {

class BufferShang : public BufferTick {
 public:
  static constexpr const char* kLabel = "伤";

  BufferShang() { stackCap = 15; }
  void OnApplied() override { CreateIcon(kLabel); }
  void Apply(int amount, bool spread) override;
  void ApplyTableValue(int amount) override;
};

}  // namespace game
