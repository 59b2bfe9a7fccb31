#include "world/SectMgr.h"

#include <algorithm>

#include "data/UnitData.h"

namespace game {

SectMgr& SectMgr::GetInstanceSect() {
  static SectMgr instance;
  return instance;
}

void SectMgr::SetGameCtlSect(GameCtl* ctl) {
  gameCtl_ = ctl;
  setUp_ = true;
}

bool SectMgr::IsSectName(const std::string& name) const {
  return std::find(sectNames_.begin(), sectNames_.end(), name) != sectNames_.end();
}

int SectMgr::GetSectNameIndex(const std::string& name) const {
  auto it = std::find(sectNames_.begin(), sectNames_.end(), name);
  return it == sectNames_.end() ? 0 : static_cast<int>(it - sectNames_.begin());
}

int SectMgr::GetSectGrade(const std::string& name) const {
  auto it = sectGrades_.find(name);
  return it == sectGrades_.end() ? 0 : it->second;
}

void SectMgr::RecordUnitValue(const UnitData& unit) {
  unitValues_[unit.unitId] = std::to_string(unit.favour);
}

void SectMgr::ResetSects() {
  // No sect records are held yet; the world data fills them.
}

}  // namespace game
