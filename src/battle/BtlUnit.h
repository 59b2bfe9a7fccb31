#pragma once

// One unit on the battle map, wrapping one unit record: set-up for a battle, the hit
// test, the defender-side damage pipeline, HP changes and the five points at which the
// inner arts react.
//
// The damage pipeline here is the part the skills and effects rely on: the reactions, the
// hit test and the HP change. The defence, critical and armour rules of the battle grow in
// ResolveIncomingAttack.

#include <map>
#include <memory>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/BtlUnitBase.h"
#include "skills/BufferHandle.h"
#include "skills/SkillOwner.h"

namespace game {

class BufferBase;
class Skill;
class UnitAttackBehaviour;

class BtlUnit : public BtlUnitBase, public SkillOwner {
 public:
  BtlUnit();
  ~BtlUnit() override;

  // ---- Set-up ----
  // Makes the effect holder when there is none, stocks the record for the battle (the
  // starting kit, or only an empty bag in a WeiBu battle) and marks one move primary.
  void SetUp(std::shared_ptr<UnitData> record);
  // Binds the equipped moves and the first two inner arts to this unit.
  void AttachSkills();
  // The unit's attack behaviour for a weapon kind, made on first use; null for kinds
  // without one.
  UnitAttackBehaviour* GetAttackBehaviour(SkillEnum kind);
  // Armour shield chance in percent.
  int GetShieldValue() const;
  // The unit's effect of a kind (made on first use).
  BufferBase* GetBuffer(BufferHandle::Type kind);
  bool HasActiveBuffer(BufferHandle::Type kind) const;

  // ---- Turn ----
  // The new-turn step: the inner arts that act at every unit's turn start.
  void OnNewRound();
  // One action spent: with chance SPD / (SPD + 500) (against a living opponent
  // 0.5 SPD / (0.5 SPD + its SPD)) the unit keeps its remaining actions, with a note;
  // otherwise it has none left.
  void RollExtraAction(BtlUnit* opponent);
  // Rewrites the stat texts.
  void RefreshStats();
  // Stat-text rewrites so far (the screen draws them).
  int statRefreshes = 0;

  // ---- Damage pipeline; this unit is the defender ----
  // The amount on a hit, 0 on a miss (a miss text floats). Rebound and Continue always hit.
  int HitTest(BtlUnit* attacker, int amount, int extraEvasion, DamageType damageType, AttackType attackType,
              Skill* skill);
  // Damage dealt (0 when missed or absorbed).
  int ResolveIncomingAttack(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill,
                            bool certainCritical = false);
  // change > 0 heals, < 0 damages.
  void TakeDamage(int change, BtlUnit* source, Skill* skill, bool show, DamageType damageType, bool real,
                  bool critical);

  // ---- The five reaction points (first inner art, then second) ----
  // Attacker side, before the defender's check: the new amount.
  int ReactOutgoing(BtlUnit* target, int amount, DamageType damageType, AttackType attackType, Skill* skill);
  // Defender side, the evasion tests and the incoming change: the new amount (0: missed).
  int ReactIncoming(BtlUnit* attacker, int amount, DamageType damageType, AttackType attackType, Skill* skill);
  // Defender side, after it was hit.
  void ReactAfterHit(BtlUnit* attacker, int damage, DamageType damageType, AttackType attackType, Skill* skill);
  // Attacker side, after it hit.
  void ReactAfterAttack(BtlUnit* target, int damage, DamageType damageType, AttackType attackType, Skill* skill);
  // Inside TakeDamage: each reacting art starts from the same change; the larger wins.
  int ReactHpChange(int change, bool shown, DamageType damageType, bool real);

  // ---- SkillOwner ----
  const std::string& GetSkillOwnerId() const override { return id; }
  const MpEftItem* GetSkillOwnerSectEffect() const override;
  const BWItem* GetSkillOwnerTreasure() const override;

  // The fixed text floated over a unit that was missed.
  static constexpr const char* kMissText = "闪避";
  // Floated when a unit keeps its actions.
  static constexpr const char* kExtraActionText = "连动";

 private:
  // The starting kit, or in a WeiBu battle only an empty bag when the record has none.
  void StockForBattle(UnitData& record);

  std::map<SkillEnum, std::unique_ptr<UnitAttackBehaviour>> attackBehaviours_;
};

}  // namespace game
