// The battle unit as its skills and status effects see it (skills/SkillOwner.h).

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "battle/MpEftItem.h"
#include "data/UnitData.h"

namespace game {

namespace {

// Every owner in a battle is a unit; anything else reads as no unit.
BtlUnit* AsUnit(SkillOwner* owner) { return dynamic_cast<BtlUnit*>(owner); }

// The two pointer types need a conversion per element, so the range constructor builds a new list
// in the same order; the units themselves stay owned elsewhere.
std::vector<SkillOwner*> AsOwners(const std::vector<BtlUnit*>& units) {
  return std::vector<SkillOwner*>(units.begin(), units.end());
}

}  // namespace

// Borrowed from the controller, so it must not be kept beyond it. Null without a controller, and
// both cuts below then read zero.
const MpEftItem* BtlUnit::GetSkillOwnerSectEffect() const {
  BtlCtl* ctl = btlCtl.Get();
  return ctl != nullptr ? ctl->mpEftItem.get() : nullptr;
}

// A unit whose id equals the effect's favouredKey is exempt; a class other than ZS and SXF has no
// cut either.
int BtlUnit::GetSkillOwnerLevelCut(SkillClassType classType) const {
  const MpEftItem* effect = GetSkillOwnerSectEffect();
  if (effect == nullptr || id == effect->favouredKey) return 0;
  if (classType == SkillClassType::ZS) return effect->zsLevelCut;
  if (classType == SkillClassType::SXF) return effect->sxfLevelCut;
  return 0;
}

// Same exemption as the level cut: the whole or-test is evaluated before the question mark, so
// either half gives 0.
float BtlUnit::GetSkillOwnerChargeCut() const {
  const MpEftItem* effect = GetSkillOwnerSectEffect();
  return effect == nullptr || id == effect->favouredKey ? 0.0f : effect->chargeCut;
}

const BWItem* BtlUnit::GetSkillOwnerTreasure() const { return unitData_ ? unitData_->baoWu.get() : nullptr; }

// An attacker that is not a unit, null included, reaches RollHit as null; the next two methods
// pass on their attacker or source in the same way.
int BtlUnit::RollSkillHit(SkillOwner* attacker, int amount, int extraEvasion, DamageType damageType,
                          AttackType attackType, Skill* skill) {
  return RollHit(AsUnit(attacker), amount, extraEvasion, damageType, attackType, skill);
}

int BtlUnit::ResolveSkillHit(SkillOwner* attacker, int amount, DamageType damageType, AttackType attackType,
                             Skill* skill, bool certainCritical) {
  return ResolveIncomingAttack(AsUnit(attacker), amount, damageType, attackType, skill, certainCritical);
}

void BtlUnit::TakeSkillDamage(int change, SkillOwner* source, Skill* skill, bool show, DamageType damageType, bool real,
                              bool critical) {
  TakeDamage(change, AsUnit(source), skill, show, damageType, real, critical);
}

// An owner that is not a unit gives 0, which a range test would read as touching.
float BtlUnit::DistanceToOwner(const SkillOwner& other) const {
  const auto* unit = dynamic_cast<const BtlUnit*>(&other);
  return unit != nullptr ? DistanceTo(*unit) : 0.0f;
}

SkillOwner* BtlUnit::FindSideTarget(bool inRange) const {
  BtlGroup* side = mGroup.Get();
  return side != nullptr ? side->FindTarget(this, inRange) : nullptr;
}

// Compared by pointer, so at most one unit of a side matches at a time; without a group the answer
// is false.
bool BtlUnit::IsSideFirstAlive() const {
  BtlGroup* side = mGroup.Get();
  return side != nullptr && side->FindFirstAlive() == this;
}

int BtlUnit::BattleRound() const {
  BtlCtl* ctl = btlCtl.Get();
  return ctl != nullptr ? ctl->round : 0;
}

std::vector<SkillOwner*> BtlUnit::BattleActiveUnits() const {
  BtlCtl* ctl = btlCtl.Get();
  return ctl != nullptr ? AsOwners(ctl->ActiveUnits()) : std::vector<SkillOwner*>();
}

// Drops only references whose unit is gone. Dead units still in allUnits are returned, so a caller
// that needs living ones must test for that.
std::vector<SkillOwner*> BtlUnit::BattleAllUnits() const {
  std::vector<SkillOwner*> out;
  if (BtlCtl* ctl = btlCtl.Get()) {
    for (const auto& ref : ctl->allUnits) {
      if (BtlUnit* u = ref.Get()) out.push_back(u);
    }
  }
  return out;
}

// The switch is a static of the controller, so units share one value and btlCtl is not needed.
bool BtlUnit::BattleAnimationOn() const { return BtlCtl::animationOn; }

}  // namespace game
