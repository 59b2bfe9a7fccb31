#pragma once

// The spear's attacks (weapon kind Qiang): spear hits that may turn real by the weapon's
// chance, with the spear moves' set-up, hits and after-effects by identity.

#include <utility>
#include <vector>

#include "battle/UnitAttackBehaviour.h"

namespace game {

class QiangAttackBehaviour : public UnitAttackBehaviour {
 public:
  explicit QiangAttackBehaviour(BtlUnit* owner) : UnitAttackBehaviour(owner) {}

  // Added to each spear hit of the attack.
  int spearBonus = 0;
  // ZS_LHPZQ: the DEF taken from each opponent, given back at the end.
  std::vector<std::pair<engine::Ref<BtlUnit>, int>> drainedDef;

  void Step() override { StepMelee(); }
  void RestoreUnit() override;
  int Strike() override;
  void OnAttackBegin() override;

  int SpearHit(BtlUnit* unit);
};

}  // namespace game
