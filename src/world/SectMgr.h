#pragma once

// The single manager of the sects. It holds the running main controller, through which
// skills and items reach the player's data. The sect records themselves come with the
// world data; until then the name array is empty.

#include <map>
#include <string>
#include <vector>

#include "core/SingleManager.h"

namespace game {

class GameCtl;
class UnitData;

class SectMgr : public SingleManager<SectMgr> {
 public:
  static SectMgr& GetInstanceSect() { return Instance(); }

  // Keeps the controller; the manager is set up while that controller lives.
  void SetGameCtlSect(GameCtl* ctl) { SetGameCtl(ctl); }
  bool IsSetUp() const { return GetGameCtl() != nullptr; }

  // The ordered sect names (saved follower indexes refer to them).
  const std::vector<std::string>& GetSectNames() const { return sectNames_; }
  // Replaces the name array (the world data; tests).
  void SetSectNames(std::vector<std::string> names) { sectNames_ = std::move(names); }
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

  // The sect records as JSON text (key: the sect's index as text); loading clears them
  // and rebuilds them from such a text.
  std::string SectsToJson() const;
  void LoadSectsJson(const std::string& text);
  // The unit-value table as JSON text; loading clears it and rebuilds it.
  std::string UnitValuesToJson() const;
  void LoadUnitValuesJson(const std::string& text);

  // Loading in two steps, so that a save is read whole before anything changes here:
  // the readers build the tables from a text (InvalidValueError for one that is not a
  // table) and change nothing; the adopters replace the manager's tables.
  using TextTable = std::map<std::string, std::string>;
  static TextTable ReadSectsJson(const std::string& text);
  static TextTable ReadUnitValuesJson(const std::string& text);
  void AdoptSects(TextTable records) { sectRecords_ = std::move(records); }
  void AdoptUnitValues(TextTable values) { unitValues_ = std::move(values); }

 private:
  friend class SingleManager<SectMgr>;
  SectMgr() = default;
  std::vector<std::string> sectNames_;
  std::map<std::string, int> sectGrades_;
  std::map<std::string, std::string> unitValues_;
  // Sect records by index text, in their JSON form until the sect data arrives.
  std::map<std::string, std::string> sectRecords_;
};

}  // namespace game
