#pragma once

// The blade's attacks (weapon kind Dao): every blow sweeps, striking its target and, as a
// splash, every living opponent within 250 of it; the blade moves add their bonus, hits and
// after-effects by identity.

#include "battle/UnitAttackBehaviour.h"

namespace game {

class DaoAttackBehaviour : public UnitAttackBehaviour {
 public:
  static constexpr float kSplashRadius = 250.0f;

  explicit DaoAttackBehaviour(BtlUnit* owner) : UnitAttackBehaviour(owner) {}

  // Added to each blade hit of the attack.
  int bladeBonus = 0;

  void Step() override { StepMelee(); }
  int Strike() override;
  void OnAttackBegin() override;

  // A main hit, or a splash hit with the weapon's factor: the damage dealt.
  int BladeHit(BtlUnit* unit, bool main);
  // The main hit on the unit and the splash around it: the sum.
  int BladeSweep(BtlUnit* unit);
};

}  // namespace game
