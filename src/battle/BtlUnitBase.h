#pragma once

// The shared part of a unit on the battle map: its identity, side, place, record, status
// effects, inner arts and equipment, and the stat and turn steps every unit kind uses.
// A scene behaviour: while its object is inactive the unit has no record for anyone.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec.h"
#include "skills/SkillTypes.h"

namespace engine {
class Object;
}  // namespace engine

namespace game {

class BtlCtl;
class BtlGroup;
class BtlMapPoint;
class BtlUnit;
class BufferHandle;
class ItemData;
class JumpText;
class TJSkill;
class UnitData;

class BtlUnitBase : public engine::Behaviour {
 public:
  ~BtlUnitBase() override;

  // ---- Fields ----
  std::string id;  // tells units apart
  // A battle point (stronghold): its inner arts never act.
  bool isZhanDian = false;
  engine::Ref<BtlCtl> btlCtl;
  BtlGroup* group = nullptr;  // owned by the controller
  engine::Vec2 startPos;      // start position on the map
  int facing = 1;             // 1 or -1
  std::shared_ptr<BufferHandle> bufferHandle;
  // Container of the effect icons; the unit's own object when unset.
  engine::Ref<engine::Object> bufferPanel;
  engine::Ref<JumpText> mSingleJumpText;
  std::shared_ptr<ItemData> weapon;
  std::shared_ptr<ItemData> armour;
  std::shared_ptr<TJSkill> mTJSkill1;
  std::shared_ptr<TJSkill> mTJSkill2;
  // Extra actions granted in the current turn; the turn end waits for them.
  int extraActions = 0;
  // The point the unit stands on, or none.
  engine::Ref<BtlMapPoint> place;
  // Sliding to a new point.
  bool isFly = false;
  // Performing an action (an attack or a move).
  bool isRunning = false;
  // Actions left in the current turn.
  int hasRound = 3;

  // ---- Places and facing; neither moves the unit's rectangle ----
  // The old point forgets the unit, the new one records it, and the unit stands at its
  // anchor. None leaves the unit where it is.
  void SetPlace(BtlMapPoint* point);
  // With no point, a free point of the battle (exits allowed); when the battle has none
  // free the unit stays where it is. The new point's highlight is cleared.
  void MoveToPlace(BtlMapPoint* point);
  // The portrait faces left or right.
  void SetFacing(bool left);

  // ---- Stats: battle bonuses through the record's capped adders ----
  void AddStat1(int amount);  // attack
  void AddStat2(int amount);  // defence
  void AddStat3(int amount);  // speed
  void AddStat4(int amount);  // inner strength

  // Turn start after the new-turn step: each inner art's counters cleared, then its
  // turn-start effect, while the unit lives.
  void StartTurn();
  // End of an action: with an extra action left one is used up and the turn goes on;
  // otherwise the turn ends: the inner arts' turn-end effects, then one tick of every
  // status effect.
  void EndUnitTurn();

  // Stat 1 plus (1 + proficiency of the weapon's kind) times the weapon's attack.
  int GetAttackValue();
  int GetFacingSign() const { return facing < 0 ? -1 : 1; }
  // The inner art of that identity (first, then second); none for a battle point.
  TJSkill* GetTjSkill(TJEnum identity) const;
  // The record, or null while the unit's object is inactive.
  UnitData* GetUnitData() const;
  const std::shared_ptr<UnitData>& GetUnitRecord() const { return unitData_; }
  void SetUnitRecord(std::shared_ptr<UnitData> record);
  // Every equipped move gains charge times rate.
  void ScaleSkillCharges(float rate);

  // Has a record and HP above 0.
  bool IsAlive() const;
  float DistanceTo(const BtlUnitBase& other) const;
  // Floats a text over the unit in colour n of JumpColors.
  void Jump(int colour, float size, const std::string& text);
  void Jump(engine::Color colour, float size, const std::string& text);
  // The object the effect icons go under.
  engine::Object* GetBufferPanel() const;

 protected:
  BtlUnitBase() = default;
  // Refreshes the label of stat n (1..4); the battle screen draws it.
  virtual void RefreshStatLabel(int /*stat*/) {}

  std::shared_ptr<UnitData> unitData_;
};

}  // namespace game
