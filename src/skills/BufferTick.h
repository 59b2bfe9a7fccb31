#pragma once

// Base of the stacking effects: capped stacks, a red icon, the spread of a QKD treasure,
// the armour and inner-art resistances, and stacks scheduled to leave two ticks later.

#include <vector>

#include "engine/Ref.h"
#include "skills/BufferBase.h"
#include "skills/SkillOwnerRef.h"

namespace game {

class BufferTick : public BufferBase {
 public:
  int stackCap = 15;
  std::vector<SkillOwnerRef> spreadTargets;  // scratch of Apply

  void CreateIcon(const std::string& text) override;
  void Apply(int amount, bool spread) override;
  virtual void ApplyTick() {}
};

}  // namespace game
