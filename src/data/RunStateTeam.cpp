// The team half of the run record: the team, its members, its bag lists and the special
// items are data records, so what reads and writes them lives with the records. The keys,
// the plain values and the store access are the run record's own (core/RunState.cpp).

#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/GameCtl2.h"
#include "core/OutsideJson.h"
#include "core/RunState.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ItemData.h"
#include "data/Team.h"
#include "data/UnitData.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace game {

namespace {

engine::Prefs& Store() { return engine::Prefs::Get(); }
std::string K(std::string_view key) { return std::string(key); }

// A stored JSON text as a table; a text that is not JSON reads as null.
nlohmann::ordered_json ParseJson(const std::string& text) {
  nlohmann::ordered_json parsed = OutsideJson::ParseStored(text);
  if (parsed.is_discarded()) return nullptr;
  return parsed;
}

}  // namespace

void RunState::LoadTeam(const std::string& teamText) {
  auto& store = Store();
  if (teamText.empty()) {
    team = std::make_shared<Team>();
    auto leader = GameCtl2::MakeRunLeader();
    if (leader) {
      leader->chuZhan = true;
      team->AddMember(leader);
    }
    PostTeamValues();
    return;
  }

  nlohmann::ordered_json table = ParseJson(teamText);
  if (!table.is_object()) {
    // The values fall back to their defaults; the stored members are still read below.
    engine::Log::Warning("run record: the stored team table is not a table");
    table = nlohmann::ordered_json::object();
  }
  try {
    team = Team::LoadTeamFromHashtable(table);
  } catch (const InvalidValueError&) {
    engine::Log::Warning("run record: the stored team table has a bad value");
    team = Team::LoadTeamFromHashtable(nlohmann::ordered_json::object());
  }
  PostTeamValues();

  Bag& bag = team->GetBag();
  bool restore = false;
  const std::pair<std::string_view, std::vector<std::string>*> lists[] = {{kBagCarriedKey, &bag.carriedTexts},
                                                                          {kBagSpareKey, &bag.spareTexts},
                                                                          {kBagOtherKey, &bag.otherTexts},
                                                                          {kBagConsumablesKey, &bag.consumableTexts},
                                                                          {kBagBooksKey, &bag.skillBookTexts}};
  for (const auto& [key, texts] : lists) {
    const std::string text = store.GetString(K(key), "");
    if (text.empty()) continue;
    try {
      *texts = Bag::ParseListText(text);
      restore = true;
    } catch (const InvalidValueError&) {
      engine::Log::Warning("run record: a stored bag list is not a list");
    }
  }
  if (restore) bag.RestoreFromTexts(nullptr);

  LoadUnits(store.GetString(K(kUnitListKey), ""));
}

void RunState::LoadUnits(const std::string& unitList) {
  for (const auto& [id, flag] : ReadUnitList(unitList)) {
    const std::string unitText = Store().GetString(UnitKey(id), "");
    if (unitText.empty()) continue;
    const nlohmann::ordered_json table = ParseJson(unitText);
    if (!table.is_object()) {
      engine::Log::Warning("run record: a stored unit is not a table");
      continue;
    }
    std::shared_ptr<UnitData> unit;
    try {
      unit = UnitData::LoadUnitFromHashtable(nullptr, table, false);
    } catch (const InvalidValueError&) {
      engine::Log::Warning("run record: a stored unit has a bad value");
      continue;
    }
    if (!unit) continue;
    if (flag == kUnitYes) unit->chuZhan = true;
    team->members.push_back(unit);
  }
}

void RunState::PostTeamValues() {
  team->AddGold(0);
  team->AddFood(0);
  team->AddScore(0);
  team->AddSedValue(0);
}

void RunState::RefreshTeamPower(bool flag) {
  if (!flag) return;
  const std::shared_ptr<Team> run = GetTeam();
  int64_t sum = 0;
  if (run)
    for (const auto& unit : run->members)
      if (unit) sum += unit->GetScaledPower();
  powerText = std::to_string(sum);
}

void RunState::RegisterSpecialItem(const std::shared_ptr<ItemData>& item) {
  if (!item) return;
  auto& store = Store();
  const int serial = store.GetInt(K(kSpecialSerialKey), 0) + 1;
  item->prefsKey = std::string(kSpecialItemPrefix) + std::to_string(serial);
  StoreSpecialItem(*item);
  store.SetInt(K(kSpecialCountKey), GetSpecialItemCount() + 1);
  store.SetInt(K(kSpecialSerialKey), serial);
  changedItems.insert(item);
}

void RunState::StoreSpecialItem(const ItemData& item) {
  if (!IsSpecialItemKey(item.prefsKey)) return;
  Store().SetString(item.prefsKey, item.id + std::string(Bag::kCountSeparator) + std::to_string(item.count));
}

void RunState::FlushPendingPrefs() {
  StorePlayTime();
  for (const auto& unit : changedUnits) SaveUnitPref(unit);
  changedUnits.clear();
  // A registered item's count may have moved since it was stored.
  for (const auto& item : changedItems)
    if (item) StoreSpecialItem(*item);
  changedItems.clear();
  if (unitListDirty && team) {
    std::string list;
    for (const auto& unit : team->members) {
      if (!unit) continue;
      list += unit->unitId;
      list += kUnitSeparator;
      list += unit->chuZhan ? kUnitYes : kUnitNo;
      list += kUnitEnd;
    }
    Store().SetString(K(kUnitListKey), list);
    unitListDirty = false;
  }
  // The team's values and the bag lists the load reads back: without them the next start
  // would find no team table and begin a new run, dropping the stored members; without the
  // consumable and book lists a bought consumable or book would be gone.
  if (team) {
    Bag& bag = team->GetBag();
    Store().SetString(K(kBagCarriedKey), bag.CarriedToText());
    Store().SetString(K(kBagSpareKey), bag.SpareToText());
    Store().SetString(K(kBagOtherKey), bag.OtherToText());
    Store().SetString(K(kBagConsumablesKey), bag.ConsumablesToText());
    Store().SetString(K(kBagBooksKey), bag.SkillBooksToText());
    Store().SetString(K(kTeamKey), Utils::ToJson(team->ToHashtable()));
  }
}

void RunState::SaveUnitPref(UnitData& unit) {
  Store().SetString(UnitKey(unit.unitId), Utils::ToJson(unit.ToHashtable(false)));
}

void RunState::SaveUnitPref(const std::shared_ptr<UnitData>& unit) {
  if (unit) SaveUnitPref(*unit);
}

void RunState::DeleteTeamUnitEntries() const {
  if (!team) return;
  for (const auto& unit : team->members) {
    if (unit) Store().DeleteKey(UnitKey(unit->unitId));
  }
}

}  // namespace game
