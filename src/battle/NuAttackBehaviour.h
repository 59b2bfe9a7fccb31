#pragma once

// The crossbow's attacks (weapon kind Nu): the attacker stays and shoots bolts, one at a
// time; each hit happens when its bolt arrives, and the move decides whether another bolt
// follows.

#include "battle/UnitAttackBehaviour.h"

namespace game {

class NuAttackBehaviour : public UnitAttackBehaviour {
 public:
  explicit NuAttackBehaviour(BtlUnit* owner) : UnitAttackBehaviour(owner) { ranged_ = true; }

  // The accuracy buff the attack added.
  int accuracyBonus = 0;
  // Extra damage factor of the next bolt, and what the next shot adds to it.
  float shotFactor = 0.0f;
  float shotStep = 0.0f;

  void Step() override { StepProjectile(); }
  int Strike() override;
  void AfterProjectileHit() override;
  void OnAttackBegin() override;

  int BoltHit(BtlUnit* unit);

 private:
  void AddAccuracy(int amount);
  // The arrived bolt goes, a repeat is spent, and a new bolt flies at a random opponent.
  void TakeShot(bool addBonus);
};

}  // namespace game
