#pragma once

// One side of a battle: a reserve of unit keys waiting to enter (the battle description's
// own list, not a copy), the units it has fielded, a tag that becomes its units' id and a
// label (a sect name or a group label). So far its making, fielding from the reserve and
// the unit queries the skills use; the other fieldings and the removal of the dead grow
// here.

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlMapPoint;
class BtlUnit;

class BtlGroup {
 public:
  using KeyList = std::vector<std::string>;

  // A side of the controller over the key list: the label is the sect of the person made
  // from the first key.
  static std::shared_ptr<BtlGroup> Construct(BtlCtl* ctl, std::shared_ptr<KeyList> keys, const std::string& tag);

  std::string name;
  engine::Ref<BtlCtl> btlCtl;  // the controller owns its sides
  std::string tag;
  std::string label;
  std::shared_ptr<KeyList> reserve = std::make_shared<KeyList>();
  std::vector<engine::Ref<BtlUnit>> units;
  int aliveCount = 0;
  int spawnCount = 0;
  // Unit ids get a suffix and the caps do not apply.
  bool numbered = false;
  int lastMarked = -1;

  // Fields the first reserve key: the hero key is the player's unit at the entry point,
  // any other key a person. With limit the side's cap applies. With no point a free one
  // is taken; when the map has none the key stays in the reserve and nothing is fielded.
  bool TrySpawnFromReserve(bool drop, bool limit, BtlMapPoint* point);
  // The side's field cap: 3, 4 for the occupants.
  int FieldCap() const;

  // The first living unit of the side, or null.
  BtlUnit* FindFirstAlive() const;
  // No unit of the side is left standing (the side has no reserve yet). The flag is unused.
  bool IsEmpty(bool /*unused*/) const { return FindFirstAlive() == nullptr; }
  // The unit the given unit of this side would attack: the nearest living unit of another
  // side (the first of equal distances), or null.
  BtlUnit* FindTarget(const BtlUnit* unit, int flag = 0) const;
  // Skill entries ("name_level") of a generated unit of this side: four draws from the first
  // pool, an entry drawn before skipped, then one draw from the second.
  static std::vector<std::string> DrawUnitSkills();
};

}  // namespace game
