#pragma once

// The wrist guards' attacks (weapon kind HuWan): wrist hits that may stun by the weapon's
// chance, with the wrist moves' set-up, hits and after-effects by identity.

#include "battle/UnitAttackBehaviour.h"

namespace game {

class HuWanAttackBehaviour : public UnitAttackBehaviour {
 public:
  explicit HuWanAttackBehaviour(BtlUnit* owner) : UnitAttackBehaviour(owner) {}

  // Added to each wrist hit of the attack.
  int wristBonus = 0;

  void Step() override { StepMelee(); }
  int Strike() override;
  void OnAttackBegin() override;

  int WristHit(BtlUnit* unit, DamageType type);
};

}  // namespace game
