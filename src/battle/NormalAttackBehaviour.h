#pragma once

// The bare-hand attacks (weapon kind Normal), which also run every TeShuJinZhan move: a
// plain punch, or under ZS_SBJZ one strike with each equipment item the attacker carries,
// shaped by that weapon's kind.

#include <memory>
#include <vector>

#include "battle/UnitAttackBehaviour.h"

namespace game {

class EquipItem;

class NormalAttackBehaviour : public UnitAttackBehaviour {
 public:
  explicit NormalAttackBehaviour(BtlUnit* owner) : UnitAttackBehaviour(owner) {}

  // ZS_SBJZ: the weapons still to strike with, in item order.
  std::vector<std::shared_ptr<EquipItem>> weaponQueue;

  void Step() override { StepMelee(); }
  int Strike() override;
  void OnAttackBegin() override;

  // A blade blow of the queue: the target takes the main hit, others the weapon's share.
  void QueuedBladeHit(BtlUnit* unit, DamageType type, int amount);
};

}  // namespace game
