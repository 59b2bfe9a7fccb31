#pragma once

// The attack behaviour of the glove moves (weapon kind ShouTao): it prepares the move,
// picks whom each hit strikes, and works out each strike's damage, the glove's heal and
// the move's after-effects by identity.

#include <memory>

#include "battle/UnitAttackBehaviour.h"

namespace game {

class SkillCastAction : public UnitAttackBehaviour {
 public:
  static constexpr const char* kHitSound = "sfx_fist_hit";
  static constexpr const char* kHitPicture = "eft_fist_hit";

  explicit SkillCastAction(BtlUnit* owner) : UnitAttackBehaviour(owner) {}
  static std::unique_ptr<UnitAttackBehaviour> Create(BtlUnit* owner);

  // Extra damage added to each strike of the current move.
  int castBonus = 0;

  void Step() override { StepMelee(); }
  int Strike() override;
  void OnAttackBegin() override;
  // One strike at a target: the damage it dealt.
  int Strike(BtlUnit* targetUnit);
};

}  // namespace game
