#pragma once

// A weapon. Its stats grow with the running player's power tier, add the player's
// weapon slot of the same kind, and from grade 4 grow with the number of copies held
// (`count`). `owner` is set by the bag that holds the record.

#include <string>
#include <string_view>

#include "data/ItemData.h"
#include "engine/Ref.h"

namespace game {

class PlayerData;
class SkillSlotData;

class EquipItem : public ItemData {
 public:
  static constexpr int kSlotNotComputed = -999;
  static constexpr int kNoSlot = -888;
  // Growth by copies held starts at this grade.
  static constexpr int kGrowthGrade = 4;

  static constexpr std::string_view kAttackLabel = "\n攻击+";
  static constexpr std::string_view kLifeStealLabel = "\n吸血";
  static constexpr std::string_view kPierceRateLabel = "\n破甲";
  static constexpr std::string_view kPierceLabel = "\n穿透+";
  static constexpr std::string_view kHitLabel = "\n命中+";
  static constexpr std::string_view kCritLabel = "\n暴击";
  static constexpr std::string_view kPercent = "%";
  static constexpr std::string_view kGrowthSuffix = "\n（神兵：持有越多，威力越强）";

  int attack = 0;
  int hit = 0;
  int crit = 0;        // percent
  int lifeSteal = 0;   // percent
  int pierce = 0;      // flat
  int pierceRate = 0;  // percent
  // Cached on the first stat read, so readers of a const record may fill it.
  mutable int kindSlot = kSlotNotComputed;
  // The record whose skill slots add to the stats; it outlives the bags of its units.
  engine::Ref<PlayerData> owner;

  // ---- Stats as the battle reads them ----
  int GetEquipStatA() const;  // attack
  int GetEquipStatB() const;  // pierce
  int GetEquipStatC() const;  // crit
  int GetEquipStatD() const;  // life steal
  int GetEquipStatE() const;  // hit
  float GetEquipStatDPercent() const { return static_cast<float>(GetEquipStatD()) / 100.0f; }
  int GetStoredInt7() const { return pierceRate; }

  void SetStoredInt2(int value) { attack = value; }
  void SetStoredInt3(int value) { hit = value; }
  void SetStoredInt4(int value) { crit = value; }
  void SetStoredInt5(int value) { lifeSteal = value; }
  void SetStoredInt6(int value) { pierce = value; }
  void SetStoredInt7(int value) { pierceRate = value; }

  // The weapon kind's slot index, computed once; kNoSlot for kinds without a slot.
  int GetKindSlot() const;
  float GetLevelFactor(float f) const;
  int ApplyGrowth(int v) const;

  std::string GetDesc() const override;

 private:
  // The owner's slot of the weapon's kind, or null (no owner, no slot).
  const SkillSlotData* Slot() const;
};

}  // namespace game
