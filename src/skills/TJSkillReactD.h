#pragma once

// An inner art that changes the damage its holder deals and acts after the holder hit.

#include "skills/TJSkill.h"

namespace game {

// Declared in data/BattleTypes.h; a hook takes them by value.
enum class DamageType : int;
enum class AttackType : int;

class TJSkillReactD : public TJSkill {
 public:
  TJSkillReactD() = default;
  ~TJSkillReactD() override = default;

  static constexpr const char* kTakeYlText = "夺银";
  static constexpr const char* kTakeSwText = "夺望";
  static constexpr const char* kTakeYcText = "夺财";

  // The new amount (0 below 1).
  int OnDamageBefore(SkillOwner* target, int amount, DamageType damageType, AttackType attackType, Skill* skill);
  void OnDamageAfter(SkillOwner* target, int damage, DamageType damageType, AttackType attackType, Skill* skill);

 private:
  // Resource 1 (resYl), 2 (resSw) or 4 (resYc) of the player: from the hero, at most what
  // is held is taken; the amount taken floats over the target. Any other target only
  // floats n.
  void TakeResource(SkillOwner* target, int n, int resource, const char* text);
};

}  // namespace game
