/*
 * Runs one side of a battle, made up of string keys waiting in a reserve and units standing on the
 * map. Fielding turns a key or a ready record into a unit object, sets it up, gives it a map point
 * and enters it in the side's list and in two lists of the battle; the entrance step takes it out
 * of the battle's preUnits again. Removal drops the unit from the lists, frees its point and
 * starts a fade. The target queries search the battle's whole unit list and mostly tell friend
 * from foe by unit id, so how ids are given decides who fights whom.
 */
#include "battle/BtlGroup.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlItemRules.h"
#include "battle/BtlMapPoint.h"
#include "battle/BtlScene.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/GameSound.h"
#include "core/JumpColors.h"
#include "core/StaticTuning.h"
#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/PlayerData.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "data/UnitType.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Slider.h"
#include "engine/Tween.h"
#include "missions/BtlInfo.h"
#include "skills/Skill.h"
#include "skills/TJSkill.h"
#include "world/CtyInfo.h"
#include "world/HeroRecord.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

// Prefers the controller the battle holds and falls back to the global one when the battle is gone
// or has none. The result can still be null, so callers test it.
GameCtl* MainOf(const engine::Ref<BtlCtl>& ref) {
  const BtlCtl* ctl = ref.Get();
  return ctl != nullptr && ctl->gameCtl ? ctl->gameCtl.Get() : GameCtl::instance.Get();
}

// Only the hero's own record is played by hand; the player's other units are not.
bool IsPlayerHero(const engine::Ref<BtlCtl>& ref, const std::shared_ptr<UnitData>& record) {
  const BtlCtl* ctl = ref.Get();
  return ctl != nullptr && record != nullptr && ctl->PlayerRecord() == record;
}

float Distance(const BtlUnit& a, const BtlUnit& b) { return a.DistanceTo(b); }

bool HasRecord(const BtlUnit* u) { return u != nullptr && u->GetUnitData() != nullptr; }

// The first unit whose HP beats the bound and every HP before it; none when no HP does.
template <typename Units, typename Beats>
BtlUnit* FindByHp(const Units& units, int bound, Beats beats) {
  BtlUnit* best = nullptr;
  for (BtlUnit* u : units) {
    if (!HasRecord(u)) continue;
    const int hp = u->GetUnitData()->GetCurrentHp();
    if (beats(hp, bound)) {
      // The bound moves with each hit, so a strict comparison keeps the first of equals: with
      // "less than", HP 30, 20, 20 selects the second unit and the third no longer beats 20.
      bound = hp;
      best = u;
    }
  }
  return best;
}

}  // namespace

// Knows only the named kind; buildings and scenery get the plain unit template here, unlike in
// FieldTemplate.
std::string_view BtlGroup::ReserveTemplate(const std::string& kind) {
  return kind == kNamedKind ? kNamedTemplate : kUnitTemplate;
}

std::string_view BtlGroup::FieldTemplate(const std::string& kind) {
  if (kind == kBuildingKind) return kBuildingTemplate;
  if (kind == kSceneryKind) return kSceneryTemplate;
  return kUnitTemplate;
}

std::string_view BtlGroup::BuildingPicture(const std::string& sideLabel) {
  // Labels and pictures are paired by index, so both arrays must keep the same order.
  for (size_t i = 0; i < kBuildingLabels.size(); ++i) {
    if (sideLabel == kBuildingLabels[i]) return kBuildingPictures[i];
  }
  return kDefaultBuildingPicture;
}

std::shared_ptr<BtlGroup> BtlGroup::Construct(BtlCtl* ctl, std::shared_ptr<KeyList> keys, const std::string& tag) {
  auto side = std::make_shared<BtlGroup>();
  side->ownerCtl = ctl;
  side->tag = tag;
  // The list is shared with whoever else holds it, not copied. Without keys the side keeps the
  // list it was created with.
  if (keys) side->reserve = std::move(keys);
  if (!side->reserve->empty()) {
    // This person is made only to read its menPai as the side's label and is then dropped;
    // fielding the same key makes or looks up a record again.
    if (auto person = PersonFactory::GetPersonFactory().MakePerson(side->reserve->front(), "", 0, -1)) {
      side->label = person->menPai;
    }
  }
  side->aliveCount = static_cast<int>(side->reserve->size());
  return side;
}

void BtlGroup::Adopt(BtlUnit* unit) {
  if (unit != nullptr) unit->mGroup = this;
}

// ---- Reserve ----

void BtlGroup::AddReserve(const KeyList& keys) { reserve->insert(reserve->end(), keys.begin(), keys.end()); }

void BtlGroup::InsertReserve(const std::string& key, int index) {
  // An index equal to the size is still a valid insert position. With three keys, 1 puts the key
  // second, while 3, -1 and 9 all put it last.
  if (index < 0 || index > static_cast<int>(reserve->size())) {
    reserve->push_back(key);
  } else {
    reserve->insert(reserve->begin() + index, key);
  }
}

// The front key is the one that TrySpawnFromReserve and SpawnNext take next.
void BtlGroup::PushReserveFront(const std::string& key) { reserve->insert(reserve->begin(), key); }

int BtlGroup::Count() const { return static_cast<int>(reserve->size() + units.size()); }

bool BtlGroup::IsEmpty(bool /*ignored*/) const { return reserve->empty() && units.empty(); }

// Tests the plain cap, without the extra place FieldCap can grant and without the exemption for
// numbered sides.
bool BtlGroup::CanSpawn() const {
  return !reserve->empty() && static_cast<int>(units.size()) < StaticTuning::groupUnitCap;
}

// The battle's orgGroup may hold one unit more than the plain cap, and so may the third group of a
// TZMP battle.
int BtlGroup::FieldCap() const {
  const BtlCtl* ctl = ownerCtl.Get();
  if (ctl != nullptr && ctl->orgGroup.get() == this) return StaticTuning::groupUnitCap + 1;
  if (ctl != nullptr && ctl->mInfo && ctl->mInfo->childKind == BtlInfo::ChildType::TZMP && ctl->allGroup.size() > 2 &&
      ctl->allGroup[2].get() == this) {
    return StaticTuning::groupUnitCap + 1;
  }
  return StaticTuning::groupUnitCap;
}

// ---- Fielding ----

std::shared_ptr<UnitData> BtlGroup::RecordForKey(const std::string& key, int level, BtlMapPoint*& point) const {
  // The hero key yields the player's own shared record and sets the point to the entry point,
  // which may be null. For other keys the point is left as the caller had it.
  if (key == BtlInfo::kHeroKey) {
    point = ownerCtl != nullptr ? ownerCtl->FindEntryPoint() : nullptr;
    return ownerCtl != nullptr ? ownerCtl->PlayerRecord() : nullptr;
  }
  // A record the battle holds for this key goes before a newly made one; the level matters only
  // for the latter.
  if (ownerCtl != nullptr) {
    if (auto own = ownerCtl->TakeSideRecord(key)) return own;
  }
  return PersonFactory::GetPersonFactory().MakePerson(key, "", level, -1);
}

bool BtlGroup::TrySpawnFromReserve(bool drop, bool limit, BtlMapPoint* point) {
  if (reserve->empty() || ownerCtl == nullptr) return false;
  // Numbered sides ignore the cap even when the caller asks for the limit.
  if (limit && !numbered && static_cast<int>(units.size()) >= FieldCap()) return false;
  BtlCtl& ctl = *ownerCtl;
  int level = 0;
  // Only a side without a label takes a level from the battle. A unitLevel of 0 in a city of level
  // 4 gives 4; a labelled side stays at 0.
  if (label.empty() && ctl.mInfo) {
    level = ctl.mInfo->unitLevel;
    if (level < 1 && ctl.mInfo->cityInfo) level = ctl.mInfo->cityInfo->level;
  }
  BtlMapPoint* entry = nullptr;
  auto record = RecordForKey(reserve->front(), level, entry);
  if (!record) return false;
  // The hero's entry point overrides the caller's point. Otherwise the caller's point is used,
  // then the named point for the named kind, then a random free one.
  if (entry != nullptr) point = entry;
  if (point == nullptr && record->unitId == kNamedKind) point = ctl.FindNamedPoint();
  if (point == nullptr) point = ctl.PickRandomFreePoint(true);
  // A full map: the key waits in the reserve and the lists stay as they are.
  if (point == nullptr) return false;
  engine::Object* obj =
      MakeUnitObject(ctl.renTr ? ctl.renTr.Get() : ctl.GetObject(), reserve->front(), ReserveTemplate(record->unitId));
  auto* unit = obj->GetComponent<BtlUnit>();
  unit->isCom = !IsPlayerHero(ownerCtl, record);
  Adopt(unit);
  ++spawnCount;
  // A numbered side gives each unit its own id, so queries that compare ids see its units as foes
  // of one another; otherwise the units share the tag and count as one side. The counter is not
  // lowered on death, so numbers do not come back.
  unit->id = numbered ? tag + std::string(kIdSeparator) + std::to_string(spawnCount) : tag;
  unit->btlCtl = &ctl;
  if (reserve->front() == BtlInfo::kHeroKey) unit->detailTr = ctl.detailTr;
  unit->Setup(record, label == kProtectedLabel, WithTreasure(record, nullptr), false);
  unit->MoveToPlace(point);
  // The start position is read after the unit has been moved to its place. A dropped unit begins
  // kDropHeight above it and Enter brings it down.
  obj->SetAnchoredPosition({unit->startPos.x, unit->startPos.y + (drop ? kDropHeight : 0.0f)});
  unit->SetFacing(Utils::RandomInt(0, 10) > 5);
  if (reserve->front() == BtlInfo::kHeroKey) ctl.ScrollPanelToPoint(point);
  // The key may go only now, since the steps above still read it through front().
  reserve->erase(reserve->begin());
  units.emplace_back(unit);
  ctl.allUnits.emplace_back(unit);
  // Must come before Enter: without an animation Enter takes the unit out of preUnits at once, and
  // a later insert would leave it there for good.
  ctl.preUnits.emplace_back(unit);
  Enter(unit, drop);
  ctl.NotifyUnitFielded(unit);
  return true;
}

// Common path for units whose record is already known. The index names the reserve key that is
// used up with the record, and null comes back when the record or the battle is missing.
BtlUnit* BtlGroup::FieldRecord(std::shared_ptr<UnitData> record, BtlMapPoint* point, std::shared_ptr<BWItem> statTable,
                               bool drop, int /*unused*/, bool flag, int index, bool exitEntry) {
  if (!record || ownerCtl == nullptr) return nullptr;
  BtlCtl& ctl = *ownerCtl;
  engine::Object* obj =
      MakeUnitObject(ctl.renTr ? ctl.renTr.Get() : ctl.GetObject(), record->unitId, FieldTemplate(record->unitId));
  obj->SetLocalScale(engine::Vec3{1.0f, 1.0f, 1.0f});
  auto* unit = obj->GetComponent<BtlUnit>();
  unit->isCom = !IsPlayerHero(ownerCtl, record);
  Adopt(unit);
  ++spawnCount;
  unit->id = numbered ? tag + std::string(kIdSeparator) + std::to_string(spawnCount) : tag;
  unit->btlCtl = &ctl;
  // The kind of the record decides the place only when the caller gave none.
  if (point == nullptr) {
    const std::string& kind = record->unitId;
    if (kind == kNamedKind) point = ctl.FindNamedPoint();
    if (kind == kBuildingKind) {
      point = ctl.FindTsBuildPoint();
      if (ctl.mInfo && ctl.mInfo->kind == BtlInfo::Type::TZLZ) {
        // The factor is written to the record itself, so it stays with the record after this call.
        record->damageFactor = 0.01f;
        if (engine::Image* image = point != nullptr ? point->pointImage.Get() : nullptr) {
          image->sprite = std::string(BuildingPicture(label));
        }
      }
    }
    // A later hit replaces an earlier one; a miss keeps it.
    if (kind == kSceneryKind) {
      if (BtlMapPoint* found = ctl.FindScenery()) point = found;
    }
    // Set by SpawnUnitAt for a record handed to it, so such a unit comes in at a free exit if
    // there is one.
    if (exitEntry) {
      if (BtlMapPoint* found = ctl.FindFreeExitPoint()) point = found;
    }
    if (point == nullptr) point = ctl.PickRandomFreePoint(true);
  }
  // With an empty reserve (an event's record) no key is read or taken.
  const bool hasKey = index >= 0 && index < static_cast<int>(reserve->size());
  // Worked out before the erase further down, after which the index would point at the next key.
  const bool heroKey = hasKey && (*reserve)[static_cast<size_t>(index)] == BtlInfo::kHeroKey;
  if (heroKey) unit->detailTr = ctl.detailTr;
  // The hero's table is the trained record itself, which later training keeps changing: it
  // stays, where a copy would hold the levels of today only.
  if (ownerCtl != nullptr && ownerCtl->PlayerRecord() == record) statTable = nullptr;
  unit->Setup(record, false, std::move(statTable), flag);
  unit->MoveToPlace(point);
  obj->SetAnchoredPosition({unit->startPos.x, unit->startPos.y + (drop ? kDropHeight : 0.0f)});
  unit->SetFacing(Utils::RandomInt(0, 10) > 5);
  if (heroKey) ctl.ScrollPanelToPoint(point);
  if (hasKey) reserve->erase(reserve->begin() + index);
  units.emplace_back(unit);
  ctl.allUnits.emplace_back(unit);
  ctl.preUnits.emplace_back(unit);
  Enter(unit, drop);
  ctl.NotifyUnitFielded(unit);
  return unit;
}

// Ends the entering state, either at once or when the slide to the start position is done.
void BtlGroup::Enter(BtlUnit* unit, bool drop) {
  // The battle is held by a reference that can turn empty, so a callback that fires after the
  // battle is gone does nothing. The raw unit pointer is only compared, not followed, so the unit
  // may be gone by then too.
  auto leave = [battle = ownerCtl, raw = unit] {
    BtlCtl* ctl = battle.Get();
    if (ctl == nullptr) return;
    std::erase_if(ctl->preUnits, [raw](const engine::Ref<BtlUnit>& u) { return !u || u.Get() == raw; });
  };
  if (!drop || !BtlCtl::animationOn) {
    // The caller has already lifted the unit by kDropHeight, so without a tween it must be set
    // down here.
    if (drop && unit->GetObject() != nullptr) unit->GetObject()->SetAnchoredPosition(unit->startPos);
    leave();
    return;
  }
  engine::Object* obj = unit->GetObject();
  UnitData* record = unit->GetUnitData();
  // Animals slide down without the sound and the spin; a unit without a record is treated like a
  // person.
  if (record == nullptr || record->GetUnitType() != UnitType::Animal) {
    GameSound::Play(kEntranceSound);
    engine::Ref<engine::Object> view(obj);
    engine::Tween::RotateZBy(obj, 360.0f, kEntranceSeconds).OnComplete([view] {
      // Sets the angle to exactly zero after the full turn, so that no remainder of the tween
      // stays on the unit.
      if (engine::Object* o = view.Get()) o->SetRotationZ(0.0f);
    });
  }
  engine::Tween::MoveAnchoredTo(obj, unit->startPos, kEntranceSeconds).OnComplete(leave);
}

BtlUnit* BtlGroup::SpawnUnitAt(const HeroRecord* heroRecord, std::shared_ptr<UnitData> record, bool drop, bool limit,
                               BtlMapPoint* point) {
  // Holds for a given record as well, because fielding it uses up the front key.
  if (reserve->empty()) return nullptr;
  if (limit && !numbered && static_cast<int>(units.size()) >= FieldCap()) return nullptr;
  const bool given = static_cast<bool>(record);
  std::shared_ptr<BWItem> heroTable;
  if (given) {
    // A tier of -1 stands for no challenge and leaves the factor at 1.
    const int tier = heroRecord != nullptr ? heroRecord->GetHeroChallengeTier() : -1;
    const float x = tier >= 0 ? PersonFactory::TierMultiplier(tier) : 1.0f;
    // The label changes for the whole side: it later selects the building picture, the protected
    // flag in Setup, and whether TrySpawnFromReserve uses the battle's level.
    label = record->menPai;
    // The scaling works on the record passed in, so handing in the same record twice would scale
    // it twice.
    record->ScaleStats(x);
    record->ScaleCombatStats(x);
    record->RaiseSkillLevels(0.0f, x);
    if (heroRecord != nullptr) {
      for (const auto& entry : heroRecord->equipment) {
        if (entry && entry->tag == BtlInfo::kHeroKey) {
          heroTable = entry;
          break;
        }
      }
    }
  } else if (reserve->front() == BtlInfo::kHeroKey) {
    BtlMapPoint* entry = nullptr;
    record = RecordForKey(reserve->front(), 0, entry);
    if (entry != nullptr) point = entry;
  } else {
    // Without a hero record the person is made with level 0 and tier -1.
    const int level = heroRecord != nullptr ? heroRecord->GetHeroLevel() : 0;
    const int tier = heroRecord != nullptr ? heroRecord->GetHeroChallengeTier() : -1;
    record = PersonFactory::GetPersonFactory().MakePerson(reserve->front(), "", level, tier);
  }
  if (!record) return nullptr;
  // The challenger keeps the table of its own record rather than the player's.
  GameCtl* main = MainOf(ownerCtl);
  if (!heroTable) heroTable = BuildStatTable(main != nullptr ? main->playerData.get() : nullptr);
  // A challenger's given record fights with the table of its own hero record.
  if (!given) heroTable = WithTreasure(record, std::move(heroTable));
  return FieldRecord(record, point, std::move(heroTable), drop, 0, false, 0, given);
}

BtlUnit* BtlGroup::SpawnNext(bool drop, int cap, bool flag) {
  if (reserve->empty()) return nullptr;
  // The cap comes from the caller here, not from FieldCap; numbered sides pass it as well.
  if (!numbered && static_cast<int>(units.size()) >= cap) return nullptr;
  BtlMapPoint* point = nullptr;
  auto record = RecordForKey(reserve->front(), 0, point);
  if (!record) return nullptr;
  GameCtl* main = MainOf(ownerCtl);
  if (record->unitId == kDrawnKinds[0] || record->unitId == kDrawnKinds[1]) {
    // The skill level grows by one for every ten points: 45 gives n = 4 and level 8, 70 gives
    // level 11, and from 80 on it stays at 12. Without player data it is 4.
    const int n = main != nullptr && main->playerData ? main->playerData->GetNumberText78() / 10 : 0;
    record->LearnSkillsFromList(DrawUnitSkills(n < 8 ? n + 4 : 12));
  }
  return FieldRecord(record, point,
                     WithTreasure(record, BuildStatTable(main != nullptr ? main->playerData.get() : nullptr)), drop, 0,
                     flag, 0, false);
}

BtlUnit* BtlGroup::SpawnUnit(std::shared_ptr<UnitData> record, const PlayerData* playerData, bool drop, bool /*unused*/,
                             BtlMapPoint* /*point*/) {
  // Built in a statement of its own because it reads the record, which the next line moves away.
  // As arguments of one call the move could happen first.
  auto table = WithTreasure(record, BuildStatTable(playerData));
  return FieldRecord(std::move(record), nullptr, std::move(table), drop, 0, false, 0, false);
}

// Fields a person by key whether or not the key waits in the reserve, with no cap check and always
// with a drop.
BtlUnit* BtlGroup::SpawnByKey(const std::string& key, const std::string& prefix, engine::Object* parent) {
  if (ownerCtl == nullptr) return nullptr;
  BtlCtl& ctl = *ownerCtl;
  auto record = PersonFactory::GetPersonFactory().MakePerson(key, "", 0, -1);
  if (!record) return nullptr;
  engine::Object* obj = MakeUnitObject(parent != nullptr ? parent : ctl.GetObject(), key);
  auto* unit = obj->GetComponent<BtlUnit>();
  unit->isCom = true;
  Adopt(unit);
  ++spawnCount;
  // A prefix replaces the tag and always adds the number, even on a side that is not numbered.
  if (!prefix.empty()) {
    unit->id = prefix + std::string(kIdSeparator) + std::to_string(spawnCount);
  } else {
    unit->id = numbered ? tag + std::string(kIdSeparator) + std::to_string(spawnCount) : tag;
  }
  unit->btlCtl = &ctl;
  unit->MoveToPlace(nullptr);
  obj->SetAnchoredPosition({unit->startPos.x, unit->startPos.y + kDropHeight});
  unit->SetFacing(Utils::RandomInt(0, 10) > 5);
  GameCtl* main = MainOf(ownerCtl);
  unit->Setup(record, label == kProtectedLabel,
              WithTreasure(record, BuildStatTable(main != nullptr ? main->playerData.get() : nullptr)), false);
  // Only the first matching key is used up; a key that was never in the reserve changes nothing
  // there.
  if (auto it = std::find(reserve->begin(), reserve->end(), key); it != reserve->end()) reserve->erase(it);
  units.emplace_back(unit);
  ctl.allUnits.emplace_back(unit);
  ctl.preUnits.emplace_back(unit);
  Enter(unit, true);
  ctl.NotifyUnitFielded(unit);
  return unit;
}

std::shared_ptr<BWItem> BtlGroup::BuildStatTable(const PlayerData* playerData) {
  // The player data is only tested for presence; the levels come from this hook, and without it
  // there is no table.
  if (playerData == nullptr) return nullptr;
  // A fresh table with the player's trained levels, the levels the save keeps.
  const auto& trained = BtlItemRules::Get().trainedTable;
  return trained ? trained() : nullptr;
}

std::shared_ptr<BWItem> BtlGroup::WithTreasure(const std::shared_ptr<UnitData>& record,
                                               std::shared_ptr<BWItem> table) const {
  const BtlCtl* ctl = ownerCtl.Get();
  // The player's own record and the battle's side records keep the table they came with.
  if (!record || ctl == nullptr || ctl->PlayerRecord() == record) return table;
  if (std::find(ctl->sideRecords.begin(), ctl->sideRecords.end(), record) != ctl->sideRecords.end()) return table;
  GameCtl* main = MainOf(ownerCtl);
  const PlayerData* player = main != nullptr ? main->playerData.get() : nullptr;
  // Seeded by the person and the run, so that fielding takes no draw from the shared
  // generator and the battle's own draws stay as they were.
  const int64_t run = player != nullptr ? static_cast<int64_t>(player->saveCount) * 1000003 + player->resYl : 0;
  const auto& give = BtlItemRules::Get().withTreasure;
  // The spawn count depends on the caller: TrySpawnFromReserve and SpawnByKey raise it before this
  // call, the paths through FieldRecord after it. A side's first unit passes 1 in the former case
  // and 0 in the latter.
  return give ? give(main, *record, std::move(table), spawnCount, run) : table;
}

// ---- Removal ----

void BtlGroup::SweepDead() {
  // A death may end the battle, which lets go of its sides: this one stays for the sweep.
  const auto keep = weak_from_this().lock();
  BtlUnit* hero = ownerCtl ? ownerCtl->mHero.Get() : nullptr;
  // When the hero of this side is dead, only he is handled in this pass; other dead units wait for
  // the next sweep.
  if (hero != nullptr && hero->IsDead() &&
      std::any_of(units.begin(), units.end(), [hero](const engine::Ref<BtlUnit>& u) { return u.Get() == hero; })) {
    RemoveIfDead(hero);
    return;
  }
  // Runs backwards because each removal shortens the list, and tests the index again because one
  // death can remove several units. If four units shrink to one during i = 3, then 2 and 1 are
  // skipped and 0 is still visited.
  for (int i = static_cast<int>(units.size()) - 1; i >= 0; --i) {
    if (i < static_cast<int>(units.size())) RemoveIfDead(units[static_cast<size_t>(i)].Get());
  }
}

void BtlGroup::RemoveIfDead(BtlUnit* unit) {
  if (unit == nullptr) return;
  // Cleared for living units too, before the check for death.
  unit->mIsRealed = false;
  if (!unit->IsDead()) return;
  BtlCtl* ctl = ownerCtl.Get();
  auto drop = [unit](std::vector<engine::Ref<BtlUnit>>& list) {
    std::erase_if(list, [unit](const engine::Ref<BtlUnit>& u) { return !u || u.Get() == unit; });
  };
  // The lists are trimmed before the killer effects and the battle's notice, so queries made
  // during those no longer find the dead unit. Empty references go with it.
  if (ctl != nullptr) drop(ctl->allUnits);
  drop(units);
  --aliveCount;
  if (BtlUnit* killer = unit->killer.Get()) {
    UnitData* dead = unit->GetUnitRecord().get();
    if (TJSkill* mie = unit->GetTjSkill(TJEnum::SXF_Mie); mie != nullptr && dead != nullptr) {
      unit->ShowJump(JumpColors::Orange, 1.2f, kMieText);
      killer->ShowJump(JumpColors::Red, 1.2f, kMieText);
      // The killer loses a share of the dead unit's maximum HP: 0.25 of 500 is 125, passed as
      // -125.
      const int hurt = trunc::ToInt(mie->GetHook1Percent() * static_cast<float>(dead->GetMaxHp()));
      killer->TakeDamage(-hurt, nullptr, nullptr, true, DamageType::Normal, false, false);
    }
    if (TJSkill* xing = unit->GetTjSkill(TJEnum::SXF_Xing); xing != nullptr && dead != nullptr) {
      unit->ShowJump(JumpColors::Orange, 1.2f, kXingText);
      killer->ShowJump(JumpColors::Red, 1.2f, kXingText);
      const float p = xing->GetHook1Percent();
      // Each penalty is a share of the dead unit's own stat, not the killer's: 0.25 of a stat of
      // 80 lowers the killer by 20.
      killer->AddAtkBuff(-trunc::ToInt(p * static_cast<float>(dead->GetStat1())));
      killer->AddDefBuff(-trunc::ToInt(p * static_cast<float>(dead->GetStat2())));
      killer->AddSpdBuff(-trunc::ToInt(p * static_cast<float>(dead->GetStat3())));
      killer->AddNlBuff(-trunc::ToInt(p * static_cast<float>(dead->GetStat4())));
    }
  }
  // Called while the unit still has its place, which is cleared only below.
  if (ctl != nullptr) ctl->OnUnitKilled(unit);
  if (engine::Object* bar = unit->sldHp ? unit->sldHp->GetObject() : nullptr) bar->SetActive(false);
  if (BtlMapPoint* at = unit->place.Get()) {
    BtlUnit* standing = at->standUnit.Get();
    // The point is freed only if the unit standing on it is dead; a living unit that has taken it
    // over keeps it.
    if (standing != nullptr && standing->IsDead()) at->ClearUnit();
  }
  unit->place = nullptr;
  unit->StartFadeOut();
}

// Takes a unit off the field without counting it as a death: no killer effects, no change of
// aliveCount and no notice to the battle. The point is cleared without looking at who stands on
// it.
void BtlGroup::RemoveUnit(BtlUnit* unit) {
  if (unit == nullptr) return;
  auto drop = [unit](std::vector<engine::Ref<BtlUnit>>& list) {
    std::erase_if(list, [unit](const engine::Ref<BtlUnit>& u) { return !u || u.Get() == unit; });
  };
  if (ownerCtl != nullptr) drop(ownerCtl->allUnits);
  drop(units);
  if (BtlMapPoint* at = unit->place.Get()) at->ClearUnit();
  unit->place = nullptr;
  unit->StartFadeOut();
}

void BtlGroup::ClearSide() {
  for (int i = static_cast<int>(units.size()) - 1; i >= 0; --i) {
    BtlUnit* unit = units[static_cast<size_t>(i)].Get();
    // Erased before the null test so that empty references leave the list too; going backwards
    // keeps the remaining indexes right.
    units.erase(units.begin() + i);
    if (unit == nullptr) continue;
    if (BtlMapPoint* at = unit->place.Get()) at->ClearUnit();
    if (ownerCtl != nullptr) {
      std::erase_if(ownerCtl->allUnits, [unit](const engine::Ref<BtlUnit>& u) { return !u || u.Get() == unit; });
    }
    // Destroyed at once, without the fade of the other removals.
    engine::Object::Destroy(unit->GetObject());
  }
  reserve->clear();
}

void BtlGroup::MarkRandomUnit() {
  const int count = static_cast<int>(units.size());
  if (count > 1) {
    int a = Utils::RandomInt(0, count);
    // Only one redraw, so the same unit can still come up twice in a row.
    if (a == lastMarked) a = Utils::RandomInt(0, count);
    // The draw gives 0 to 9, so the drawn unit is kept in six cases of ten and otherwise the first
    // unit is marked.
    const int marked = Utils::RandomInt(0, 10) < 6 ? a : 0;
    lastMarked = marked;
    for (int i = 0; i < count; ++i) {
      // Rewrites the id of every unit on the side, so id comparisons now set the marked unit apart
      // from its companions.
      if (BtlUnit* u = units[static_cast<size_t>(i)].Get()) u->id = std::string(i == marked ? kMarkedId : kUnmarkedId);
    }
  }
  for (const auto& ref : units) {
    if (BtlUnit* u = ref.Get()) u->RefreshNameColour();
  }
}

// ---- Queries ----

std::vector<BtlUnit*> BtlGroup::Units() const {
  // Collects the units of the whole battle, not just this side, in the order of the battle's list;
  // references that have gone empty are left out.
  std::vector<BtlUnit*> out;
  if (ownerCtl == nullptr) return out;
  for (const auto& ref : ownerCtl->allUnits) {
    if (BtlUnit* u = ref.Get()) out.push_back(u);
  }
  return out;
}

BtlUnit* BtlGroup::FindTarget(const BtlUnit* unit, bool inRange) const {
  if (unit == nullptr) return nullptr;
  std::vector<BtlUnit*> candidates;
  const UnitData* own = unit->GetUnitData();
  for (BtlUnit* u : Units()) {
    if (!HasRecord(u) || u->id == unit->id) continue;
    // The range is exclusive: with a moveRange of 3, a distance of 2.9 counts and 3.0 does not. A
    // searcher without a record has nothing in range.
    if (inRange && (own == nullptr || !(Distance(*u, *unit) < static_cast<float>(own->moveRange)))) continue;
    candidates.push_back(u);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(candidates.size())))];
}

BtlUnit* BtlGroup::ChooseTarget(const BtlUnit* a, const BtlUnit* b, bool includeB) const {
  if (b == nullptr) return nullptr;
  std::vector<BtlUnit*> candidates;
  for (BtlUnit* u : Units()) {
    if (!HasRecord(u) || u == a) continue;
    // Candidates are the units whose id differs from b's, plus b itself if asked for; the loop has
    // already ruled out a.
    if (u->id != b->id || (includeB && u == b)) candidates.push_back(u);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(candidates.size())))];
}

BtlUnit* BtlGroup::FindNearestUnit(const BtlUnit* unit) const {
  if (unit == nullptr) return nullptr;
  BtlUnit* best = nullptr;
  float bestDistance = 0.0f;
  for (BtlUnit* u : Units()) {
    if (u == unit || u->id == unit->id) continue;
    const float d = Distance(*u, *unit);
    // The strict comparison keeps the earlier unit at equal distance.
    if (best == nullptr || d < bestDistance) {
      best = u;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<BtlUnit*>& BtlGroup::GetOthersByDistance(const BtlUnit* unit) {
  // The result is a member buffer that the next call overwrites, so a caller that needs it longer
  // must copy it. Unlike FindNearestUnit it keeps units with the same id.
  sortScratch.clear();
  for (BtlUnit* u : Units()) {
    if (u != unit) sortScratch.push_back(u);
  }
  // Without a reference unit the whole list is returned unsorted.
  if (unit == nullptr) return sortScratch;
  // Stable: equal distances keep the fielding order.
  std::stable_sort(sortScratch.begin(), sortScratch.end(),
                   [unit](BtlUnit* x, BtlUnit* y) { return Distance(*x, *unit) < Distance(*y, *unit); });
  return sortScratch;
}

BtlUnit* BtlGroup::FindWeakestUnit() const {
  // Covers both sides. A unit with 999999 HP or more is not found.
  return FindByHp(Units(), 999999, [](int hp, int bound) { return hp < bound; });
}

BtlUnit* BtlGroup::FindStrongestUnit() const {
  // Starting from 0 leaves out units with no HP left, so the result is null when nobody has any.
  return FindByHp(Units(), 0, [](int hp, int bound) { return hp > bound; });
}

BtlUnit* BtlGroup::FindWeakestById(const std::string& id) const {
  BtlUnit* best = nullptr;
  int bound = 9999999;
  for (BtlUnit* u : Units()) {
    if (!HasRecord(u) || u->id != id) continue;
    const int hp = u->GetUnitData()->GetCurrentHp();
    if (hp < bound) {
      bound = hp;
      best = u;
    }
  }
  return best;
}

int BtlGroup::CountOtherUnits(const BtlUnit* unit) const {
  if (unit == nullptr) return 0;
  int n = 0;
  for (BtlUnit* u : Units()) {
    if (u->id != unit->id) ++n;
  }
  return n;
}

// Looks through this side's own list, not the battle's.
BtlUnit* BtlGroup::FindFirstAlive() const {
  for (const auto& ref : units) {
    BtlUnit* u = ref.Get();
    if (u != nullptr && u->IsAlive()) return u;
  }
  return nullptr;
}

// Returns two to five entries, up to four different ones from the first pool and one from the
// second, each ending in the given level.
std::vector<std::string> BtlGroup::DrawUnitSkills(int level) {
  std::vector<std::string> entries;
  const std::string suffix = std::string(kIdSeparator) + std::to_string(level);
  GameCtl* main = GameCtl::instance.Get();
  // Used only when there is no main controller; it starts from 0 on each call, so its draws
  // repeat.
  engine::Random fallback(0);
  engine::Random& rng = main != nullptr ? main->globaRandom : fallback;
  // The pools' entries carry a level of their own ("name_5"): the name takes the level.
  auto name = [](std::string_view entry) {
    // Cuts at the last separator, so earlier ones remain part of the name: at level 8, "name_5"
    // becomes "name_8".
    const size_t cut = entry.rfind(kIdSeparator);
    return std::string(cut == std::string_view::npos ? entry : entry.substr(0, cut));
  };
  const auto& poolA = GameGlobals::drawPoolA;
  for (int i = 0; i < 4; ++i) {
    std::string entry = name(poolA[static_cast<size_t>(rng.Next(0, static_cast<int>(poolA.size())))]) + suffix;
    // A duplicate is dropped without a new draw, which is why fewer than four may come from this
    // pool.
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(std::move(entry));
  }
  const auto& poolB = GameGlobals::drawPoolB;
  // Not compared with the entries already drawn. Both pools must hold at least one entry, since
  // the draw indexes them directly.
  entries.push_back(name(poolB[static_cast<size_t>(rng.Next(0, static_cast<int>(poolB.size())))]) + suffix);
  return entries;
}

}  // namespace game
