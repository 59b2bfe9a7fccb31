#pragma once

// The hidden weapons' attacks (weapon kind Aq): the attacker throws the weapon it holds; the
// seven hidden weapons, told apart by the weapon's shown text, hit and afflict each in its
// own way.

#include "battle/UnitAttackBehaviour.h"

namespace game {

class AqAttackBehaviour : public UnitAttackBehaviour {
 public:
  explicit AqAttackBehaviour(BtlUnit* owner) : UnitAttackBehaviour(owner) { ranged_ = true; }

  void Step() override { StepProjectile(); }
  int Strike() override;
  void AfterProjectileHit() override;
  void OnAttackBegin() override;

  // One throw's hit on the unit with the factor k: the damage dealt.
  int ThrowHit(BtlUnit* unit, float k);

 private:
  std::string WeaponText() const;
};

}  // namespace game
