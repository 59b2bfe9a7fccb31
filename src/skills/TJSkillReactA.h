#pragma once

// An inner art that changes the damage coming at its holder (the incoming check).

#include "skills/TJSkill.h"

namespace game {

// Declared in data/BattleTypes.h; a hook takes them by value.
enum class DamageType : int;
enum class AttackType : int;

class TJSkillReactA : public TJSkill {
 public:
  TJSkillReactA() = default;
  ~TJSkillReactA() override = default;

  // The new amount; unchanged without an attacker.
  int OnHit(SkillOwner* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill);
};

}  // namespace game
