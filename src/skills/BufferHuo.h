#pragma once

// huo (fire): a rate read by the battle's damage rules. Blocked by an active han.

#include "skills/BufferTick.h"

namespace game {

class BufferHuo : public BufferTick {
 public:
  static constexpr const char* kLabel = "火";

  BufferHuo() { stackCap = 30; }
  void OnApplied() override { CreateIcon(kLabel); }
  void Apply(int amount, bool spread) override;
  void OnTick() override;
};

}  // namespace game
