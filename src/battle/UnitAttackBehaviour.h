#pragma once

// Base of the attack behaviours: a unit casts a move at a target, its view goes to the
// target, strikes as many times as the move's repeat count allows (12 at most), returns
// and ends its turn. One behaviour per weapon kind and unit, kept by the unit.
//
// The unit calls StartAction once per frame while IsRunning().

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Vec.h"

namespace game {

class BtlUnit;
class Skill;

class UnitAttackBehaviour {
 public:
  static constexpr int kMaxHits = 12;
  // The view strikes within this distance of the target.
  static constexpr float kStrikeDistance = 50.0f;
  static constexpr float kMoveSpeed = 8.0f;

  explicit UnitAttackBehaviour(BtlUnit* actingUnit);
  virtual ~UnitAttackBehaviour();
  UnitAttackBehaviour(const UnitAttackBehaviour&) = delete;
  UnitAttackBehaviour& operator=(const UnitAttackBehaviour&) = delete;

  // ---- Fields ----
  engine::Ref<BtlUnit> unit;
  engine::Ref<BtlUnit> target;
  std::shared_ptr<Skill> currentSkill;
  std::shared_ptr<Skill> defaultSkill;

  // ---- Virtual operations, in slot order ----
  virtual void StartAction() {}
  virtual void RestoreUnit();
  virtual int ComputeDamage();
  virtual void EndAction();
  virtual void BringToFront();

  // The running move has no repeats left (the unit's turn ends under it).
  void Cancel();
  // Begins an attack: a spent move gives way to the default one; a ready one is spent.
  void ApplyHits(const std::shared_ptr<Skill>& skill, BtlUnit* targetUnit);
  // The standard approach-and-strike step of one frame.
  void PickTargets();
  // Keeps the move's name in the battle's list of moves shown for the player's unit.
  void ShouldShowHint(const std::string& moveName);
  // A picture on the target, mirrored toward the attacker, grown and faded out.
  void ShowHitEffect(BtlUnit* targetUnit, const std::string& picture, float scale);

  bool IsRunning() const { return running_; }
  int HitsMade() const { return hitsMade_; }

 protected:
  BtlUnit* Caster() const { return unit.Get(); }
  Skill* Move() const { return currentSkill.get(); }

 private:
  void Finish();

  bool running_ = false;
  int hitsMade_ = 0;
  int oldSiblingIndex_ = -1;
  engine::Vec3 homePosition_;
};

}  // namespace game
