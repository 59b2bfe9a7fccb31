#pragma once

// What skills and status effects need of the battle unit that holds them in the current
// battle: its record and effects, the blows and heals their reactions deal, its side and
// the battle it fights in. The battle unit implements it; a skill reads it only while the
// unit's object lives, so an implementation is also an engine::RefTarget held by
// shared_ptr (a component), and skills keep it through SkillOwnerRef.

#include <memory>
#include <string>
#include <vector>

#include "data/BattleTypes.h"
#include "data/SkillTypes.h"
#include "engine/Color.h"
#include "skills/BufferHandle.h"

namespace engine {
class Object;
}

namespace game {

class BWItem;
class BufferBase;
class Skill;
class TJSkill;
class UnitData;

class SkillOwner {
 public:
  // ---- Identity and record ----
  // The unit's id: a sect-effect record leaves the unit with this id alone.
  virtual const std::string& GetSkillOwnerId() const = 0;
  // Levels the battle's sect effect takes off an outsider's skills of that class; 0 for a
  // favoured unit or in a battle without one.
  virtual int GetSkillOwnerLevelCut(SkillClassType classType) const = 0;
  // The fraction the sect effect takes off an outsider's charge gains; 0 otherwise.
  virtual float GetSkillOwnerChargeCut() const = 0;
  // The treasure of the unit's record, or null when it has none.
  virtual const BWItem* GetSkillOwnerTreasure() const = 0;

  // ---- In battle ----
  // An owner outside a battle (a test's owner) keeps these defaults: no record, effects,
  // side or battle; blows and texts reach nobody.
  // The unit's scene object.
  virtual engine::Object* GetSkillOwnerObject() const;
  virtual UnitData* GetUnitData() const;
  virtual const std::shared_ptr<UnitData>& GetUnitRecord() const;

  // ---- Effects and arts ----
  // The unit's effect of a kind (made on first use); its effect list, or null.
  virtual BufferBase* GetBuffer(BufferHandle::Type kind);
  virtual bool HasActiveBuffer(BufferHandle::Type kind) const;
  virtual BufferHandle* GetSkillOwnerBuffers() const;
  virtual engine::Object* GetBufferPanel() const;
  virtual TJSkill* GetTjSkill(TJEnum identity) const;

  // ---- Stats and blows ----
  virtual int GetShieldValue() const;
  virtual int GetAttackValue() const;
  virtual void AddAtkBuff(int delta);
  virtual void AddDefBuff(int delta);
  virtual void AddSpdBuff(int delta);
  virtual void AddNlBuff(int delta);
  virtual void BoostCharge(float fraction);
  // The battle unit's hit roll, blow and HP change, with another owner as the attacker
  // or source (null: none).
  virtual int RollSkillHit(SkillOwner* attacker, int amount, int extraEvasion, DamageType damageType,
                           AttackType attackType, Skill* skill);
  virtual int ResolveSkillHit(SkillOwner* attacker, int amount, DamageType damageType, AttackType attackType,
                              Skill* skill, bool certainCritical = false);
  virtual void TakeSkillDamage(int change, SkillOwner* source, Skill* skill, bool show, DamageType damageType,
                               bool real, bool critical);
  // A floating text over the unit.
  virtual void Jump(engine::Color colour, float size, const std::string& text);

  // ---- Place, side and battle ----
  virtual int GetFacingSign() const;
  virtual float DistanceToOwner(const SkillOwner& other) const;
  // The side's pick of a unit for this one (BtlGroup::FindTarget); null without a side.
  virtual SkillOwner* FindSideTarget(bool inRange) const;
  // This unit is its side's first living unit.
  virtual bool IsSideFirstAlive() const;
  // The battle's round (0 outside a battle), its active units in list order, every unit it
  // fielded that still lives, and whether its animations play.
  virtual int BattleRound() const;
  virtual std::vector<SkillOwner*> BattleActiveUnits() const;
  virtual std::vector<SkillOwner*> BattleAllUnits() const;
  virtual bool BattleAnimationOn() const;

 protected:
  ~SkillOwner() = default;
};

}  // namespace game
