#pragma once

// An inner art that reacts inside attacks and HP changes (reaction family F).
// The reactions are filled in by the inner-art battle code.

#include "skills/TJSkill.h"

namespace game {

class TJSkillReactF : public TJSkill {
 public:
  TJSkillReactF() = default;
  ~TJSkillReactF() override = default;
};

}  // namespace game
