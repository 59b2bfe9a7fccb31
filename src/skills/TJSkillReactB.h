#pragma once

// An inner art that lets its holder evade: its own hit test replaces the standard one.

#include "skills/TJSkill.h"

namespace game {

// Declared in data/BattleTypes.h; a hook takes them by value.
enum class DamageType : int;
enum class AttackType : int;

class TJSkillReactB : public TJSkill {
 public:
  TJSkillReactB() = default;
  ~TJSkillReactB() override = default;

  // True when the attack is evaded (or was already).
  bool OnDamageTaken(SkillOwner* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill,
                     bool alreadyEvaded);
  void OnEvade(SkillOwner* attacker, bool evaded);
};

}  // namespace game
