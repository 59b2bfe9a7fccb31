#pragma once

// An inner art that answers after its holder was hit.

#include "skills/TJSkill.h"

namespace game {

// Declared in data/BattleTypes.h; a hook takes them by value.
enum class DamageType : int;
enum class AttackType : int;

class TJSkillReactC : public TJSkill {
 public:
  TJSkillReactC() = default;
  ~TJSkillReactC() override = default;

  // The damage (0 below 1).
  int OnDamage(SkillOwner* attacker, int damage, DamageType damageType, AttackType attackType, Skill* skill);
};

}  // namespace game
