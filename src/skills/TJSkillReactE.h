#pragma once

// An inner art with a hand in four reaction points and in its holder's HP changes.

#include "skills/TJSkill.h"

namespace game {

// Declared in data/BattleTypes.h; a hook takes them by value.
enum class DamageType : int;
enum class AttackType : int;

class TJSkillReactE : public TJSkill {
 public:
  TJSkillReactE() = default;
  ~TJSkillReactE() override = default;

  // Outgoing change, incoming change, after being hit, after hitting: amounts below 1 give 0.
  int OnDamageC(SkillOwner* target, int amount, DamageType damageType, AttackType attackType, Skill* skill);
  int OnDamageD(SkillOwner* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill);
  int OnDamageA(SkillOwner* attacker, int damage, DamageType damageType, AttackType attackType, Skill* skill);
  int OnDamageB(SkillOwner* target, int damage, DamageType damageType, AttackType attackType, Skill* skill);
  // Change of HP (negative for damage): returned unaltered.
  int ModifyDamage(int change, bool shown, DamageType damageType, bool real);
};

}  // namespace game
