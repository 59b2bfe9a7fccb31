#pragma once

// One side of a battle: its name and its units in the order they joined.

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlUnit;

class BtlGroup {
 public:
  std::string name;
  BtlCtl* btlCtl = nullptr;  // the controller owns its sides
  std::vector<engine::Ref<BtlUnit>> units;

  // The first living unit of the side, or null.
  BtlUnit* FindFirstAlive() const;
  // The unit the given unit of this side would attack: the nearest living unit of another
  // side (the first of equal distances), or null.
  BtlUnit* FindTarget(const BtlUnit* unit, int flag = 0) const;
  // Skill entries ("name_level") of a generated unit of this side: four draws from the first
  // pool, an entry drawn before skipped, then one draw from the second.
  static std::vector<std::string> DrawUnitSkills();
};

}  // namespace game
