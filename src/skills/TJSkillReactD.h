#pragma once

// An inner art that reacts inside attacks and HP changes (reaction family D).
// The reactions are filled in by the inner-art battle code.

#include "skills/TJSkill.h"

namespace game {

class TJSkillReactD : public TJSkill {
 public:
  TJSkillReactD() = default;
  ~TJSkillReactD() override = default;
};

}  // namespace game
