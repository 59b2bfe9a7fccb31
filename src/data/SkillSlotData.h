#pragma once

// One of the player's six weapon slots: its own experience, level and five bonus values.
// Equipment of the slot's weapon kind adds the slot's values to its own.

#include <string>

#include "data/SkillTypes.h"

namespace game {

class PlayerData;

class SkillSlotData {
 public:
  static constexpr int expPerLevel = 946;
  static constexpr int kPierceStep = 15;

  int exp = 0;
  std::string slotName;
  SkillEnum weaponKind = SkillEnum::Normal;
  int atk = 0;
  int crt = 0;  // percent
  int hit = 0;
  int suck = 0;  // percent
  int pie = 0;   // pierce steps of kPierceStep
  // The record whose skillLevelCap caps the slot; it owns the slot and outlives it.
  PlayerData* owner = nullptr;

  SkillSlotData() = default;
  explicit SkillSlotData(PlayerData* ownerRecord) { Construct(ownerRecord); }
  void Construct(PlayerData* ownerRecord);

  int GetSkillLevel() const;
  int AddSkillExp(int amount);
  std::string GetSkillProgressText() const;

  int GetStoredInt5() const { return atk; }
  int AddSkillValueH(int amount) { return atk += amount; }
  int GetStoredInt6() const { return crt; }
  int AddSkillValueI(int amount) { return crt += amount; }
  int GetStoredInt7() const { return hit; }
  int AddSkillValueJ(int amount) { return hit += amount; }
  int GetStoredInt8() const { return suck; }
  int AddSkillValueK(int amount) { return suck += amount; }
  int GetSkillValue() const { return pie * kPierceStep; }
  int AddSkillValueL(int amount) { return pie += amount; }

  // The bonus of one kind, in the order of SxCls (pie as stored steps).
  int GetBonusValue(int sxCls) const;
  void SetBonusValue(int sxCls, int value);

 private:
  int LevelCap() const;
};

}  // namespace game
