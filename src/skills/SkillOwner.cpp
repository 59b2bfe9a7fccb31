/*
 * Supplies the neutral answers an owner gives when it does not override a battle method, and the
 * non-trivial parts of the weak handle to an owner. Lookups give null, counts give 0, lists are
 * empty and buffs do nothing, so a caller has to allow for a missing record or effect list.
 */
#include "skills/SkillOwner.h"

#include <stdexcept>

#include "skills/SkillOwnerRef.h"

namespace game {

engine::Object* SkillOwner::GetSkillOwnerObject() const { return nullptr; }
UnitData* SkillOwner::GetUnitData() const { return nullptr; }
// Returns a reference, so the null record needs a static object that outlives the call.
const std::shared_ptr<UnitData>& SkillOwner::GetUnitRecord() const {
  static const std::shared_ptr<UnitData> none;
  return none;
}
BufferBase* SkillOwner::GetBuffer(BufferHandle::Type /*kind*/) { return nullptr; }
bool SkillOwner::HasActiveBuffer(BufferHandle::Type /*kind*/) const { return false; }
BufferHandle* SkillOwner::GetSkillOwnerBuffers() const { return nullptr; }
engine::Object* SkillOwner::GetBufferPanel() const { return nullptr; }
TJSkill* SkillOwner::GetTjSkill(TJEnum /*identity*/) const { return nullptr; }
int SkillOwner::GetShieldValue() const { return 0; }
int SkillOwner::GetAttackValue() const { return 0; }
void SkillOwner::AddAtkBuff(int /*delta*/) {}
void SkillOwner::AddDefBuff(int /*delta*/) {}
void SkillOwner::AddSpdBuff(int /*delta*/) {}
void SkillOwner::AddNlBuff(int /*delta*/) {}
void SkillOwner::BoostCharge(float /*fraction*/) {}
// The amount passes through unchanged, as if the hit landed in full, while ResolveSkillHit below
// reports 0 because no blow is dealt.
int SkillOwner::RollSkillHit(SkillOwner* /*attacker*/, int amount, int /*extraEvasion*/, DamageType /*damageType*/,
                             AttackType /*attackType*/, Skill* /*skill*/) {
  return amount;
}
int SkillOwner::ResolveSkillHit(SkillOwner* /*attacker*/, int /*amount*/, DamageType /*damageType*/,
                                AttackType /*attackType*/, Skill* /*skill*/, bool /*certainCritical*/) {
  return 0;
}
void SkillOwner::TakeSkillDamage(int /*change*/, SkillOwner* /*source*/, Skill* /*skill*/, bool /*show*/,
                                 DamageType /*damageType*/, bool /*real*/, bool /*critical*/) {}
void SkillOwner::Jump(engine::Color /*colour*/, float /*size*/, const std::string& /*text*/) {}
int SkillOwner::GetFacingSign() const { return 1; }
float SkillOwner::DistanceToOwner(const SkillOwner& /*other*/) const { return 0.0f; }
SkillOwner* SkillOwner::FindSideTarget(bool /*inRange*/) const { return nullptr; }
bool SkillOwner::IsSideFirstAlive() const { return false; }
int SkillOwner::BattleRound() const { return 0; }
std::vector<SkillOwner*> SkillOwner::BattleActiveUnits() const { return {}; }
std::vector<SkillOwner*> SkillOwner::BattleAllUnits() const { return {}; }
bool SkillOwner::BattleAnimationOn() const { return false; }

// The cast finds the engine target inside the same object. For a null owner, or one that is no
// RefTarget, it yields null and both members stay empty.
SkillOwnerRef::SkillOwnerRef(SkillOwner* owner) {
  alive_ = dynamic_cast<engine::RefTarget*>(owner);
  owner_ = alive_ ? owner : nullptr;
}

// Throws instead of following a null pointer; code that expects the owner to be gone should test
// Get() or the bool conversion first.
SkillOwner* SkillOwnerRef::operator->() const {
  SkillOwner* o = Get();
  if (o == nullptr) throw std::logic_error("SkillOwnerRef: null reference");
  return o;
}

}  // namespace game
