// Team: roster, the deploy flags, status values and their messages, the status table.

#include "data/Team.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/GameCtl2.h"
#include "core/MsgCenter.h"
#include "core/RunState.h"
#include "core/Utils.h"
#include "data/Bag.h"
#include "data/ResourceKeys.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "world/MapPlaceItem.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Stored keys: never change them.
namespace key {
constexpr const char* kGold = "gold";
constexpr const char* kFood = "food";
constexpr const char* kScore = "score";
constexpr const char* kSed = "sed";
constexpr const char* kNumberX = "nx";
constexpr const char* kSxd = "sxd";
constexpr const char* kWxd = "wxd";
constexpr const char* kPlace = "place";
constexpr const char* kNumberQ = "nq";
constexpr const char* kNumberS = "ns";
constexpr const char* kNumberR = "nr";
}  // namespace key

// a + b without leaving the int range.
int SaturatingAdd(int a, int b) {
  // Added in 64 bits because an int overflow would be undefined: 2147483647 + 1 comes back as
  // 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Team::Team() : teamBag(std::make_shared<Bag>()) {}

Team::~Team() = default;

int Team::StatusMax() { return Utils::ParseIntText(kStatusMax); }

// ---- Roster ------------------------------------------------------------------------

std::vector<std::shared_ptr<UnitData>>& Team::GetCurrentUnitList() {
  // The choice is made at the call: a reference kept by the caller stays on the same list even if
  // activeUnits fills or empties later.
  return activeUnits.empty() ? members : activeUnits;
}

void Team::AddMember(const std::shared_ptr<UnitData>& unit) {
  // The null test must come first, as the id is read through the pointer. It also keeps null out
  // of members, which FindMember and RemoveMember dereference unchecked.
  if (!unit || HasMember(unit->unitId)) return;
  changed = true;
  RunState& run = RunState::GetInstanceRun();
  run.unitListDirty = true;
  // Added before the message goes out, so that a listener refreshing the roster finds the unit in
  // it.
  members.push_back(unit);
  MsgCenter::GetInstance().Post(MsgCenter::Type::Team_Refresh);
  run.SaveUnitPref(*unit);
}

void Team::RemoveMember(std::string_view unitId) {
  auto it = std::find_if(members.begin(), members.end(), [&](const auto& u) { return u->unitId == unitId; });
  if (it == members.end()) return;
  changed = true;
  RunState::GetInstanceRun().unitListDirty = true;
  // Erases from members alone; activeUnits keeps its entries.
  members.erase(it);
}

std::shared_ptr<UnitData> Team::FindMember(std::string_view unitId) const {
  for (const auto& u : members) {
    if (u->unitId == unitId) return u;
  }
  return nullptr;
}

void Team::PrepareForBattle(bool full) {
  // Carried items are dropped just for a team that was given names through AddNames.
  if (!nameList.empty()) teamBag->carriedItems.clear();
  for (const auto& u : members) {
    // A full preparation resets every member with true; otherwise the deployed ones alone are
    // reset, with false, and the rest keep their state.
    if (full) {
      u->ResetBattleState(true);
    } else if (u->chuZhan) {
      u->ResetBattleState(false);
    }
  }
}

// ---- Status values -----------------------------------------------------------------

int Team::AddGold(int amount) {
  // A zero amount does not mark the team changed, but the message below is still posted. The other
  // adders that post work the same way.
  if (amount != 0) changed = true;
  // Capped above only, so spending more than is held leaves gold negative; AddFood stops at 0
  // instead.
  const int v = std::min(SaturatingAdd(GetNumberText10(), amount), StatusMax());
  gold = std::to_string(v);
  // This message carries the decimal text, while Status_Food carries an int; listeners depend on
  // the type.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_Gold, gold);
  return v;
}

void Team::ResetGold() {
  changed = true;
  gold = std::to_string(0);  // not a literal: GCC 12 warns falsely on assigning one here
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_Gold, gold);
}

int Team::AddFood(int amount) {
  if (amount != 0) changed = true;
  const int v = std::min(std::max(SaturatingAdd(GetNumberText11(), amount), 0), StatusMax());
  food = std::to_string(v);
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_Food, v);
  return v;
}

void Team::KeepFirstDeployed() {
  int deployed = 0;
  for (const auto& unit : GetCurrentUnitList()) {
    if (!unit || !unit->chuZhan) continue;
    // With five flagged units in the list, the first three keep the flag and the last two lose it.
    if (deployed < kDeployLimit) {
      ++deployed;
    } else {
      unit->chuZhan = false;
    }
  }
}

int Team::FoodHealCost(int missing, int hpPerFood) {
  // Also keeps the division below from dividing by zero.
  if (missing <= 0 || hpPerFood <= 0) return 0;
  // Adding hpPerFood - 1 rounds up: 25 missing at 10 per food is 34 / 10 = 3.
  return (missing + hpPerFood - 1) / hpPerFood;
}

Team::FoodHeal Team::HealMemberWithFood(UnitData& unit, int hpPerFood, int& spent) {
  // Cleared first, so the early returns report nothing spent.
  spent = 0;
  const int missing = unit.GetMaxHp() - unit.GetCurrentHp();
  if (missing < 2) return FoodHeal::Nothing;
  const int held = GetNumberText11();
  if (held < 1) return FoodHeal::NoFood;
  // At 10 HP per food, 95 missing costs 10; with 4 food held, 4 are spent and 40 HP healed.
  spent = std::min(FoodHealCost(missing, hpPerFood), held);
  AddFood(-spent);
  // Rounding up can offer more than is missing, as 10 food offer 100 HP for 95; ChangeHp receives
  // the whole amount.
  unit.ChangeHp(spent * hpPerFood);
  // The saved form keeps the HP as the stored percent.
  unit.StorePoolPercent();
  return FoodHeal::Healed;
}

int Team::HealAllWithFood(int hpPerFood, std::vector<std::shared_ptr<UnitData>>* healed) {
  // Told apart from 0, which means there was food but no member needed healing.
  if (GetNumberText11() < 1) return -1;
  int total = 0;
  // A copy: healing posts messages whose listeners may touch the list.
  const std::vector<std::shared_ptr<UnitData>> list = GetCurrentUnitList();
  for (const auto& unit : list) {
    if (!unit) continue;
    const int missing = unit->GetMaxHp() - unit->GetCurrentHp();
    // A single missing HP is enough here, unlike in HealMemberWithFood.
    if (missing <= 0) continue;
    // Read again for each unit, since AddFood has lowered it. With 7 food at 10 HP each and
    // members missing 35 and 50, the first takes 4 and the second the remaining 3, for a total of
    // 7.
    const int held = GetNumberText11();
    if (held < 1) break;
    const int cost = std::min(FoodHealCost(missing, hpPerFood), held);
    total += cost;
    AddFood(-cost);
    unit->ChangeHp(cost * hpPerFood);
    unit->StorePoolPercent();
    // Appended without clearing, so earlier entries of the caller's list remain.
    if (healed != nullptr) healed->push_back(unit);
  }
  return total;
}

int Team::AddScore(int amount) {
  if (amount != 0) changed = true;
  // Score stops at 0 below and at the int limit above; the ceiling of gold and food does not
  // apply.
  score = std::max(SaturatingAdd(score, amount), 0);
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_Score, score);
  return score;
}

int Team::AddSedValue(int amount) {
  if (amount != 0) changed = true;
  // Has no bound but the int range, so it may go negative.
  sed = SaturatingAdd(sed, amount);
  MsgCenter::GetInstance().Post(MsgCenter::Type::Status_SED, sed);
  return sed;
}

int Team::AddTextNumber(int amount) {
  if (amount != 0) changed = true;
  // Floored at 0 with no ceiling but the int range. The new value is returned and no message is
  // posted, as in AddTextNumber2.
  const int v = std::max(SaturatingAdd(GetNumberText16(), amount), 0);
  sxd = std::to_string(v);
  return v;
}

int Team::AddTextNumber2(int amount) {
  if (amount != 0) changed = true;
  const int v = std::max(SaturatingAdd(Utils::ParseIntText(wxd), amount), 0);
  wxd = std::to_string(v);
  return v;
}

bool Team::AddResource(std::string_view key, int amount) {
  if (key == ResourceKeys::kYl) {
    AddGold(amount);
  } else if (key == ResourceKeys::kSw) {
    AddFood(amount);
  } else if (key == ResourceKeys::kPoints) {
    AddTextNumber(amount);
  } else if (key == ResourceKeys::kPoints2) {
    AddTextNumber2(amount);
  } else {
    return false;
  }
  // True means the key was known, not that the whole amount was applied: the adder may have
  // stopped at a bound.
  return true;
}

int Team::GetNumberText10() const { return Utils::ParseIntText(gold); }
int Team::GetNumberText11() const { return Utils::ParseIntText(food); }
int Team::GetNumberText16() const { return Utils::ParseIntText(sxd); }

void Team::SetNumberQ(int value) {
  // Marks the team changed even when the value is the same, as do the two setters below.
  changed = true;
  numberQ = value;
}

void Team::SetNumberR(int value) {
  changed = true;
  numberR = value;
}

void Team::SetNumberS(int value) {
  changed = true;
  numberS = value;
}

// ---- Other -------------------------------------------------------------------------

void Team::SetPlace(const std::string& name, const GameCtl2* ctl) {
  placeName = name;
  changed = true;
  // Without a controller the name is still stored and placeIndex keeps its former value, as it
  // does for a name the controller cannot find.
  if (ctl == nullptr) return;
  if (const MapPlaceItem* place = ctl->FindMapPlace(name)) placeIndex = place->index;
}

std::string Team::GetDisplayName() const {
  // The marker counts wherever it stands, but the cut is always two characters: "1_Name" is shown
  // as "Name".
  if (teamName.find(kNameMarker) == std::string::npos) return teamName;
  // Skip two characters (UTF-8 code points).
  size_t pos = 0;
  for (int skipped = 0; skipped < 2 && pos < teamName.size(); ++skipped) {
    // Steps over the lead byte, then over continuation bytes (binary 10xxxxxx), so that a
    // multi-byte character is never split. A name shorter than two characters ends up empty.
    ++pos;
    while (pos < teamName.size() && (static_cast<unsigned char>(teamName[pos]) & 0xC0) == 0x80) ++pos;
  }
  return teamName.substr(pos);
}

Team& Team::AddNames(const std::vector<std::string>& names) {
  // Duplicates are kept. A list that is no longer empty makes PrepareForBattle clear the carried
  // items.
  nameList.insert(nameList.end(), names.begin(), names.end());
  return *this;
}

Json Team::ToHashtable() const {
  // Numbers are written as text too. placeIndex is not written, so a loaded team has 0 there until
  // SetPlace finds its place.
  Json t = Json::object();
  t[key::kGold] = gold;
  t[key::kFood] = food;
  t[key::kScore] = std::to_string(score);
  t[key::kSed] = std::to_string(sed);
  t[key::kNumberX] = std::to_string(numberX);
  t[key::kSxd] = sxd;
  t[key::kWxd] = wxd;
  t[key::kPlace] = placeName;
  t[key::kNumberQ] = std::to_string(numberQ);
  t[key::kNumberS] = std::to_string(numberS);
  t[key::kNumberR] = std::to_string(numberR);
  return t;
}

std::shared_ptr<Team> Team::LoadTeamFromHashtable(const Json& table) {
  auto team = std::make_shared<Team>();
  // Stands in for a missing number text, so absent gold loads as 0 and not as the 1000 of a new
  // team.
  const std::string points(kInitialPoints);
  // The number texts are parsed on every use: only whole numbers are taken in.
  auto numberText = [&table, &points](const char* k) {
    std::string text = Utils::ToStringOr(table, k, points);
    // Called for its exception alone; the parsed value is dropped and the text is kept.
    Utils::ParseIntText(text);
    return text;
  };
  team->gold = numberText(key::kGold);
  team->food = numberText(key::kFood);
  team->sxd = numberText(key::kSxd);
  team->wxd = numberText(key::kWxd);
  team->score = Utils::ParseIntOr(table, key::kScore, 0);
  team->sed = Utils::ParseIntOr(table, key::kSed, 0);
  team->numberX = Utils::ParseIntOr(table, key::kNumberX, 0);
  team->numberQ = Utils::ParseIntOr(table, key::kNumberQ, 0);
  team->numberS = Utils::ParseIntOr(table, key::kNumberS, 0);
  team->numberR = Utils::ParseIntOr(table, key::kNumberR, 0);
  team->placeName = Utils::ToStringOr(table, key::kPlace, "");
  // What the adders never let past a bound is brought back to it; the rest loads as written.
  auto clampText = [](std::string& text, int lo, int hi) {
    const int v = Utils::ParseIntText(text);
    // Text within range keeps its exact spelling; food of "-5" becomes "0".
    if (v < lo || v > hi) text = std::to_string(std::clamp(v, lo, hi));
  };
  constexpr int kNoFloor = std::numeric_limits<int>::min();
  constexpr int kNoCap = std::numeric_limits<int>::max();
  // No floor for gold, because AddGold lets it go negative and a saved debt must survive loading.
  clampText(team->gold, kNoFloor, StatusMax());
  clampText(team->food, 0, StatusMax());
  clampText(team->sxd, 0, kNoCap);
  clampText(team->wxd, 0, kNoCap);
  team->score = std::max(team->score, 0);
  return team;
}

}  // namespace game
