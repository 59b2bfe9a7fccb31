#pragma once

// An inner art that reacts inside attacks and HP changes (reaction family A).
// The reactions are filled in by the inner-art battle code.

#include "skills/TJSkill.h"

namespace game {

class TJSkillReactA : public TJSkill {
 public:
  TJSkillReactA() = default;
  ~TJSkillReactA() override = default;
};

}  // namespace game
