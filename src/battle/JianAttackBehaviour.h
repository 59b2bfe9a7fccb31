#pragma once

// The sword's attacks (weapon kind Jian): the movement of the base, with the sword moves'
// set-up, hits and after-effects by identity; a move without a rule is a plain hit.

#include "battle/UnitAttackBehaviour.h"

namespace game {

class JianAttackBehaviour : public UnitAttackBehaviour {
 public:
  explicit JianAttackBehaviour(BtlUnit* owner) : UnitAttackBehaviour(owner) {}

  // The accuracy buff the attack added, taken back at the end.
  int accuracyBonus = 0;
  // ZS_GYCQP: ATK + DEF + SPD + NL over every living unit, taken at the start.
  int allStatsSum = 0;
  // ZS_GYCQP: the battle holds exactly one unit of another id.
  bool loneOpponent = false;

  void Step() override { StepMelee(); }
  void RestoreUnit() override;
  int Strike() override;
  void OnAttackBegin() override;

  int SwordHit(BtlUnit* unit);

 private:
  void AddAccuracy(int amount);
};

}  // namespace game
