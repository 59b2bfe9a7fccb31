#pragma once

// The single manager of the sects. It holds the running main controller, through which
// skills and items reach the player's data. The sect records themselves come with the
// world data; until then the name array is empty.

#include <map>
#include <string>
#include <vector>

namespace game {

class GameCtl;
class UnitData;

class SectMgr {
 public:
  static SectMgr& GetInstanceSect();

  // Keeps the controller and marks the manager set up.
  void SetGameCtlSect(GameCtl* ctl);
  GameCtl* GetGameCtl() const { return gameCtl_; }
  bool IsSetUp() const { return setUp_; }

  // The ordered sect names (saved follower indexes refer to them).
  const std::vector<std::string>& GetSectNames() const { return sectNames_; }
  bool IsSectName(const std::string& name) const;
  // Index of the name in the name array; 0 when it is not there.
  int GetSectNameIndex(const std::string& name) const;
  // The fixed grade of a graded sect; 0 for any other name.
  int GetSectGrade(const std::string& name) const;

  // Stores the unit's favour as decimal text under its id (adding or replacing).
  void RecordUnitValue(const UnitData& unit);
  const std::map<std::string, std::string>& GetUnitValues() const { return unitValues_; }
  // A fresh sect record for every sect name.
  void ResetSects();

  SectMgr(const SectMgr&) = delete;
  SectMgr& operator=(const SectMgr&) = delete;

 private:
  SectMgr() = default;
  GameCtl* gameCtl_ = nullptr;
  bool setUp_ = false;
  std::vector<std::string> sectNames_;
  std::map<std::string, int> sectGrades_;
  std::map<std::string, std::string> unitValues_;
};

}  // namespace game
