#include "battle/BtlGroup.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/StaticTuning.h"
#include "core/Utils.h"
#include "data/UnitData.h"
#include "engine/Object.h"
#include "missions/BtlInfo.h"
#include "world/CtyInfo.h"
#include "world/PersonFactory.h"

namespace game {

std::shared_ptr<BtlGroup> BtlGroup::Construct(BtlCtl* ctl, std::shared_ptr<KeyList> keys, const std::string& tag) {
  auto side = std::make_shared<BtlGroup>();
  side->btlCtl = ctl;
  side->tag = tag;
  side->name = tag;
  if (keys) side->reserve = std::move(keys);
  if (!side->reserve->empty()) {
    if (auto person = PersonFactory::GetPersonFactory().MakePerson(side->reserve->front(), "", 0, -1)) {
      side->label = person->menPai;
    }
  }
  side->aliveCount = static_cast<int>(side->reserve->size());
  return side;
}

int BtlGroup::FieldCap() const {
  const bool occupants = btlCtl != nullptr && btlCtl->orgGroup.get() == this;
  if (occupants) return StaticTuning::groupUnitCap + 1;
  if (btlCtl != nullptr && btlCtl->mInfo && btlCtl->mInfo->childKind == BtlInfo::ChildType::TZMP &&
      btlCtl->allGroup.size() > 2 && btlCtl->allGroup[2].get() == this) {
    return StaticTuning::groupUnitCap + 1;
  }
  return StaticTuning::groupUnitCap;
}

bool BtlGroup::TrySpawnFromReserve(bool /*drop*/, bool limit, BtlMapPoint* point) {
  if (reserve->empty() || btlCtl == nullptr) return false;
  if (limit && !numbered && static_cast<int>(units.size()) >= FieldCap()) return false;
  BtlCtl& ctl = *btlCtl;
  const std::string key = reserve->front();
  std::shared_ptr<UnitData> record;
  if (key == BtlInfo::kHeroKey) {
    GameCtl* main = ctl.gameCtl ? ctl.gameCtl.Get() : GameCtl::instance;
    record = main != nullptr ? main->GetPlayerUnit() : nullptr;
    point = ctl.FindEntryPoint();
  } else {
    int level = 0;
    if (label.empty() && ctl.mInfo) {
      level = ctl.mInfo->unitLevel;
      if (level < 1 && ctl.mInfo->cityInfo) level = ctl.mInfo->cityInfo->level;
    }
    record = PersonFactory::GetPersonFactory().MakePerson(key, "", level, -1);
  }
  if (!record) return false;
  if (point == nullptr) point = ctl.PickRandomFreePoint(true);
  // A full map: the key waits in the reserve and the lists stay as they are.
  if (point == nullptr) return false;
  engine::Object* parent = ctl.renTr ? ctl.renTr.Get() : ctl.GetObject();
  engine::Object* obj = engine::Object::Create(key, parent);
  auto* unit = obj->AddComponent<BtlUnit>();
  ++spawnCount;
  unit->id = numbered ? tag + "_" + std::to_string(spawnCount) : tag;
  unit->btlCtl = &ctl;
  unit->group = this;
  unit->SetUp(record);
  unit->AttachSkills();
  unit->MoveToPlace(point);
  obj->SetAnchoredPosition(unit->startPos);
  unit->SetFacing(Utils::RandomInt(0, 10) > 5);
  reserve->erase(reserve->begin());
  units.emplace_back(unit);
  ctl.allUnits.emplace_back(unit);
  // No entrance yet: the unit leaves the entrance list at once.
  ctl.NotifyUnitFielded(unit);
  return true;
}

BtlUnit* BtlGroup::FindFirstAlive() const {
  for (const auto& ref : units) {
    BtlUnit* u = ref.Get();
    if (u != nullptr && u->IsAlive()) return u;
  }
  return nullptr;
}

std::vector<std::string> BtlGroup::DrawUnitSkills() {
  std::vector<std::string> entries;
  const auto& poolA = GameGlobals::drawPoolA;
  for (int i = 0; i < 4; ++i) {
    std::string entry(poolA[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(poolA.size())))]);
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(std::move(entry));
  }
  const auto& poolB = GameGlobals::drawPoolB;
  entries.emplace_back(poolB[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(poolB.size())))]);
  return entries;
}

BtlUnit* BtlGroup::FindTarget(const BtlUnit* unit, int /*flag*/) const {
  if (btlCtl == nullptr || unit == nullptr) return nullptr;
  BtlUnit* best = nullptr;
  float bestDistance = 0.0f;
  for (BtlUnit* u : btlCtl->ActiveUnits()) {
    if (u->group == this || !u->IsAlive() || u->id == unit->id) continue;
    const float d = unit->DistanceTo(*u);
    if (best == nullptr || d < bestDistance) {
      best = u;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace game
