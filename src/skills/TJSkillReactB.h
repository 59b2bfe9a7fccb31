#pragma once

// An inner art that reacts inside attacks and HP changes (reaction family B).
// The reactions are filled in by the inner-art battle code.

#include "skills/TJSkill.h"

namespace game {

class TJSkillReactB : public TJSkill {
 public:
  TJSkillReactB() = default;
  ~TJSkillReactB() override = default;
};

}  // namespace game
