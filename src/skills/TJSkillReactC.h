#pragma once

// An inner art that reacts inside attacks and HP changes (reaction family C).
// The reactions are filled in by the inner-art battle code.

#include "skills/TJSkill.h"

namespace game {

class TJSkillReactC : public TJSkill {
 public:
  TJSkillReactC() = default;
  ~TJSkillReactC() override = default;
};

}  // namespace game
