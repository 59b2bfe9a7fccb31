#pragma once

// An inner art (or the one special move) bound to a battle unit. Its battle hooks are
// filled in by the inner-art battle code; for now it is a Skill the factory can build.

#include "skills/Skill.h"

namespace game {

class TJSkill : public Skill {
 public:
  TJSkill() = default;
  ~TJSkill() override = default;
};

}  // namespace game
