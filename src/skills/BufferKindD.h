#pragma once

// zui (drunkenness): stacks up to 15 without resistance; its bearer deals more damage by
// rate and takes (1 + cappedRate) times the damage. The duration comes from SetDuration.

#include "skills/BufferBase.h"

namespace game {

class BufferKindD : public BufferBase {
 public:
  static constexpr const char* kLabel = "醉";
  static constexpr int kStackMax = 15;

  void OnApplied() override { CreateIcon(kLabel); }
  void Apply(int amount, bool spread) override;
};

}  // namespace game
