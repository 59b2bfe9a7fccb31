#include "battle/BtlCtl.h"

#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/Utils.h"

namespace game {

void BtlCtl::StartBattle() {
  Utils::ResetSharedRandom();
  round = 1;
  shownMoveNames.clear();
}

BtlGroup* BtlCtl::AddGroup(const std::string& name) {
  auto group = std::make_shared<BtlGroup>();
  group->name = name;
  group->btlCtl = this;
  allGroup.push_back(group);
  return group.get();
}

void BtlCtl::AddUnit(BtlUnit* unit, BtlGroup* group) {
  if (unit == nullptr) return;
  unit->btlCtl = this;
  unit->group = group;
  allUnits.emplace_back(unit);
  if (group != nullptr) group->units.emplace_back(unit);
}

std::vector<BtlUnit*> BtlCtl::ActiveUnits() const {
  std::vector<BtlUnit*> out;
  for (const auto& ref : allUnits) {
    BtlUnit* u = ref.Get();
    if (u != nullptr && u->GetUnitData() != nullptr) out.push_back(u);
  }
  return out;
}

}  // namespace game
