#pragma once

// An inner art that reacts inside attacks and HP changes (reaction family E).
// The reactions are filled in by the inner-art battle code.

#include "skills/TJSkill.h"

namespace game {

class TJSkillReactE : public TJSkill {
 public:
  TJSkillReactE() = default;
  ~TJSkillReactE() override = default;
};

}  // namespace game
