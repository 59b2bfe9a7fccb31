#pragma once

// A unit's treasure: one piece of equipment with its affixes and its level bonuses.

#include <memory>
#include <string>

namespace game {

// Kind of a treasure; QKD makes stacking effects on its holder spread to another unit.
enum class BWType : int {
  Normal = 0,
  QKD = 1,
};

class BWItem {
 public:
  // A treasure of the grade with no affixes.
  static std::shared_ptr<BWItem> CreateWithGrade(int grade);

  int grade = 1;
  BWType type = BWType::Normal;

  // Affixes; 0 when the treasure has none of that kind.
  int maxHp = 0;  // percent
  int atk = 0;    // per mille
  int def = 0;
  int spd = 0;
  int nl = 0;
  int atkD = 0;  // flat points
  int defD = 0;
  int spdD = 0;
  int nlD = 0;
  int bs = 0;  // per mille
  int fm = 0;  // status-effect resistance, per mille

  // Skills whose sect text contains bonusSectName gain sectLevelBonus levels; every
  // skill of the holder gains skillLevelBonus.
  std::string bonusSectName;
  int sectLevelBonus = 0;
  int skillLevelBonus = 0;

  // Battle counters: reset to their maxima at the battle reset.
  int useCount = 0;
  int useCountMax = 0;
  int stackBonus = 0;
  // Spreads of stacking effects left; set to chargesMax by the unit's counter reset.
  int charges = 0;
  int chargesMax = 0;

  int GetMaxHp() const { return maxHp; }
  int GetAtk() const { return atk; }
  int GetDef() const { return def; }
  int GetSpd() const { return spd; }
  int GetNl() const { return nl; }
  int GetAtkD() const { return atkD; }
  int GetDefD() const { return defD; }
  int GetSpdD() const { return spdD; }
  int GetNlD() const { return nlD; }
  int GetBs() const { return bs; }
  int GetFm() const { return fm; }
};

}  // namespace game
