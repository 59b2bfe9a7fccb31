/*
 * Holds the state of the rival sects for a running game: one SectInfo record per listed sect, and
 * the stored favour text of persons by id. Fixed tables at the top give the members, targets and
 * texts. Queries go through GetSect, which hands out the live record, and GetSectMembers, which
 * hands out the live list, so changes made by a caller stay and are saved. Strength is judged by
 * making a person through PersonFactory, which in turn asks here for a changed sect and for
 * favour. Loading reads a complete new table first and adopts it afterwards.
 */
#include "world/SectMgr.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameCtl.h"
#include "core/OutsideJson.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/RunningCtl.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "missions/MissionTplB.h"
#include "missions/MissionTplD.h"
#include "missions/MissionTplE.h"
#include "missions/MissionTplF.h"
#include "missions/MissionTplG.h"
#include "missions/MissionTplH.h"
#include "missions/MissionTplI.h"
#include "missions/MissionTplK.h"
#include "missions/MissionTplL.h"
#include "missions/MissionTplM.h"
#include "world/CtyMgr.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Positions 1 to 77; every id is a person row of one sect of the list.
constexpr std::array<std::string_view, SectMgr::kMemberCount> kMemberIndex = {{
    "xy01",  "xy02",  "xy03", "yj01", "hs04", "xy06", "xy04", "hs05", "gb08",  "gb02",  "gb01", "xy07", "xy05",
    "klm01", "klm02", "kl06", "kl03", "kl01", "kl04", "kl02", "kl05", "xxm01", "xxm02", "mj01", "mj02", "xx01",
    "xx02",  "mj03",  "mj04", "xx03", "mj05", "xx04", "xx05", "yj05", "yj10",  "yjs01", "yj04", "yj06", "yj02",
    "yj09",  "yj07",  "yj12", "yj11", "yj03", "yj08", "yj13", "yj14", "hs02",  "tsm01", "hs01", "ty01", "ty04",
    "ty03",  "ts02",  "ts01", "ts05", "ty05", "ts03", "ty06", "ts04", "hs03",  "em01",  "em03", "em02", "em07",
    "bd09",  "bd10",  "em05", "em04", "bd03", "bd04", "bd02", "bd01", "bd05",  "bd06",  "bd07", "bd08",
}};

// Member positions of each sect of the list, in list order, leader last.
const std::vector<int> kSectMembers[SectMgr::kSectCount] = {
    {61, 48, 50, 5, 8},
    {1, 2, 3, 6, 7, 12, 13},
    {63, 62, 64, 65, 69, 68},
    {9, 10, 11},
    {24, 25, 28, 29, 31},
    {22, 23, 26, 27, 30, 32, 33},
    {51, 52, 53, 57, 59},
    {14, 15, 16, 17, 18, 19, 20, 21},
    {49, 54, 56, 55, 58, 60},
    {66, 67, 70, 72, 71, 73, 74, 75, 76, 77},
    {36, 4, 37, 38, 39, 35, 34, 40, 41, 43, 42, 44, 45, 46, 47},
};

// Six fixed numbers for a sect key, handed out unchanged by GetTargetList. Two of the keys lie
// outside the sect list, so lookups compare the key itself and not its index.
struct Target {
  std::string_view key;
  std::array<int, 6> positions;
};
const Target kTargets[] = {
    {SectMgr::kSectM12, {1, 3, 5, 9, 11, 12}},         {SectMgr::kSectM13, {22, 25, 27, 28, 30, 32}},
    {SectMgr::kSectKeys[7], {14, 15, 16, 17, 19, 20}}, {SectMgr::kSectKeys[10], {35, 37, 38, 43, 45, 46}},
    {SectMgr::kSectKeys[8], {48, 50, 54, 56, 57, 59}}, {SectMgr::kSectKeys[9], {63, 66, 69, 71, 74, 76}},
};

struct PlayableText {
  std::string_view key;
  std::string_view fixedText;
  std::string_view playerText;
};
// The order matters: GetPlayerSectText uses the third row as its default.
const PlayableText kPlayableTexts[] = {
    {SectMgr::kSectKeys[7], "昆仑弟子，剑指西域", "昆仑山上雪，门下尽英豪"},
    {SectMgr::kSectKeys[8], "天山弟子，雪中练剑", "天山之巅，唯我独尊"},
    {SectMgr::kSectKeys[9], "霸刀门人，一刀定乾坤", "霸刀所向，无人可挡"},
    {SectMgr::kSectKeys[10], "杨家儿郎，世代忠良", "杨家枪法，保家卫国"},
    {SectMgr::kSectM12, "神枪会众，枪出如龙", "神枪在手，天下我有"},
    {SectMgr::kSectM13, "铁掌帮众，掌震山河", "铁掌一出，群雄俯首"},
};

// ListRivalIdsTagged takes at most seven ids from this pool, so its bound and this size must
// change together.
constexpr std::array<std::string_view, 7> kRivalPool = {"gb01", "gb02", "gb03", "gb04", "gb05", "gb06", "gb07"};

// Empty text, signs and spaces all give false.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number of at most a few digits, or -1.
int SmallNumber(std::string_view s) {
  // The length limit keeps std::stoi within range: 999999 is read, while a seventh digit gives -1
  // instead of an exception.
  if (!AllDigits(s) || s.size() > 6) return -1;
  return std::stoi(std::string(s));
}

// Makes a new person at full strength with level step 0, so the level follows the sect's home city
// where that applies. The id must not be empty, since MakePerson then returns null and the callers
// here use the result unchecked.
std::shared_ptr<UnitData> Person(const std::string& id) {
  return PersonFactory::GetPersonFactory().MakePerson(id, "", 0, -1);
}

// Throws for anything but a table, so a load stops before the current state is replaced.
Json ParseTable(const std::string& text) {
  auto parsed = OutsideJson::ParseStored(text);
  if (!parsed.is_object()) throw InvalidValueError("sect data is not a table");
  return parsed;
}

}  // namespace

void SectMgr::SetGameCtlSect(GameCtl* ctl) {
  SetGameCtl(ctl);
  // The function asks for the controller each time it is called, so it follows a later change of
  // controller without being set again.
  RunningCtl::find = [] { return GetInstanceSect().GetGameCtl(); };
}

std::shared_ptr<UnitData> SectMgr::GetPlayerUnit() const {
  return GetGameCtl() != nullptr ? GetGameCtl()->GetPlayerUnit() : nullptr;
}

// ---- The fixed tables -------------------------------------------------------------------

bool SectMgr::IsSectName(const std::string& key) {
  return std::find(kSectKeys.begin(), kSectKeys.end(), key) != kSectKeys.end();
}

// An unknown key gives 0, the same as the first sect; check IsSectName first where the difference
// matters.
int SectMgr::GetSectIndex(const std::string& key) {
  auto it = std::find(kSectKeys.begin(), kSectKeys.end(), key);
  return it == kSectKeys.end() ? 0 : static_cast<int>(it - kSectKeys.begin());
}

// Counts from 0, whereas kSectMembers counts from 1: gb01 stands at position 11 there and gives 10
// here. An unknown id also gives 0, so IsMember has to be asked first.
int SectMgr::GetSectNameIndex(const std::string& id) {
  auto it = std::find(kMemberIndex.begin(), kMemberIndex.end(), id);
  return it == kMemberIndex.end() ? 0 : static_cast<int>(it - kMemberIndex.begin());
}

bool SectMgr::IsMember(const std::string& id) {
  return std::find(kMemberIndex.begin(), kMemberIndex.end(), id) != kMemberIndex.end();
}

const std::array<std::string_view, SectMgr::kMemberCount>& SectMgr::MemberIndex() { return kMemberIndex; }

std::vector<std::string> SectMgr::FixedMembers(const std::string& key) {
  std::vector<std::string> ids;
  if (!IsSectName(key)) return ids;
  // The tables count from 1, hence the minus one: the fourth sect's 9, 10, 11 become gb08, gb02,
  // gb01. The result is a copy, so changing it leaves the table alone.
  for (int position : kSectMembers[GetSectIndex(key)]) ids.emplace_back(kMemberIndex[position - 1]);
  return ids;
}

int SectMgr::GetSectGrade(const std::string& key) { return IsSectName(key) ? kSectGrades[GetSectIndex(key)] : 0; }

std::string SectMgr::GetSectRank(const std::string& key, int rank) {
  using Titles = std::string (*)(int);
  // M1 to M11 in list order; M4 and M11 share one home's titles.
  static constexpr std::array<Titles, kSectCount> kTitles = {
      MissionTplF::RankTitle, MissionTplE::RankTitle, MissionTplH::RankTitle, MissionTplL::RankTitle,
      MissionTplI::RankTitle, MissionTplG::RankTitle, MissionTplK::RankTitle, MissionTplM::RankTitle,
      MissionTplB::RankTitle, MissionTplD::RankTitle, MissionTplL::RankTitle};
  // This must come before the lookup, because an unknown key would otherwise get the first sect's
  // titles.
  if (!IsSectName(key)) return std::string(CtyMgr::kNewsEmpty);
  return kTitles[static_cast<size_t>(GetSectIndex(key))](rank);
}

std::vector<int> SectMgr::GetTargetList(const std::string& key) {
  for (const Target& t : kTargets)
    if (t.key == key) return {t.positions.begin(), t.positions.end()};
  return {};
}

// MakePerson looks for this suffix and then takes the level from its level step, not from the
// sect's home city. The key is not checked here.
std::string SectMgr::DiscipleId(const std::string& key) {
  return std::string(kDiscipleHead) + key + std::string(UnitData::kEliteIdSuffix);
}

std::string SectMgr::GetSectFixedText(const std::string& key) {
  for (const PlayableText& t : kPlayableTexts)
    if (t.key == key) return std::string(t.fixedText);
  return "";
}

// ---- The player's sect ------------------------------------------------------------------

bool SectMgr::IsPlayerSect(const std::string& key) const {
  const auto hero = GetPlayerUnit();
  // False without a hero. An empty key matches a hero whose menPai is empty.
  return hero && hero->menPai == key;
}

std::string SectMgr::GetPlayerSectCamp() const {
  const auto hero = GetPlayerUnit();
  if (!hero) return "";
  const std::string& key = hero->menPai;
  // The six keys of kPlayableTexts fall into three camps of two; a hero of another sect has none.
  if (key == kSectM12 || key == kSectKeys[9]) return std::string(kCampA);
  if (key == kSectKeys[8] || key == kSectKeys[7]) return std::string(kCampB);
  if (key == kSectM13 || key == kSectKeys[10]) return std::string(kCampC);
  return "";
}

std::string SectMgr::GetPlayerSectText() const {
  const auto hero = GetPlayerUnit();
  const std::string key = hero ? hero->menPai : "";
  for (const PlayableText& t : kPlayableTexts)
    if (t.key == key) return std::string(t.playerText);
  // A hero of another sect, or no hero at all, gets this default.
  return std::string(kPlayableTexts[2].playerText);
}

// ---- Records ----------------------------------------------------------------------------

SectMgr::Records SectMgr::FreshRecords() {
  Records records;
  for (std::string_view key : kSectKeys) records[std::string(key)] = SectInfo::Construct(std::string(key));
  return records;
}

// The old records are dropped from the table, so a member list reference taken before a reset must
// not be used after it.
void SectMgr::ResetSects() { records_ = FreshRecords(); }

void SectMgr::ResetState() {
  ResetSects();
  unitValues_.clear();
  weakSectCount = 0;
}

// Null means the key is not a listed sect. A listed sect without a record gets defaultRecord_, one
// object shared by all such sects.
std::shared_ptr<SectInfo> SectMgr::GetSect(const std::string& key) {
  if (key.empty() || !IsSectName(key)) return nullptr;
  auto it = records_.find(key);
  if (it == records_.end() || !it->second) return defaultRecord_;
  // The record builds its member list from its own key, so the key is made to agree with the
  // table's here.
  it->second->key = key;
  return it->second;
}

std::vector<std::string>& SectMgr::GetSectMembers(const std::string& key) {
  static std::vector<std::string> none;
  std::shared_ptr<SectInfo> sect = GetSect(key);
  std::vector<std::string>* list = sect ? sect->BuildSectMemberTable() : nullptr;
  if (list == nullptr) {
    // The same empty list is handed out for every unknown key, so it is cleared in case an earlier
    // caller added to it.
    none.clear();
    return none;
  }
  return *list;
}

// Finds a person in a list whose fixed version lacks the id. Only lists already made are examined:
// one not yet made equals the fixed one, so nobody can have joined it. A person who merely left a
// sect gives an empty result.
std::string SectMgr::MovedSectOf(const std::string& id) const {
  for (const auto& [key, record] : records_) {
    const std::vector<std::string>* made = record ? record->MadeMemberTable() : nullptr;
    if (made == nullptr || std::find(made->begin(), made->end(), id) == made->end()) continue;
    const std::vector<std::string> fixed = FixedMembers(key);
    if (std::find(fixed.begin(), fixed.end(), id) == fixed.end()) return key;
  }
  return {};
}

std::vector<std::string>& SectMgr::GetSortedSectMembers(const std::string& key) {
  std::vector<std::string>& list = GetSectMembers(key);
  // Sorts the live list itself, so the new order lasts and a changed order is also saved.
  SortMemberIds(list);
  return list;
}

// ---- Random picks -----------------------------------------------------------------------

std::vector<std::string> SectMgr::PickOtherSects(const std::string& text, int count) {
  // A key is left out when it occurs anywhere in the text, so one text can exclude several sects
  // at once.
  std::vector<std::string> keys;
  for (std::string_view k : kSectKeys)
    if (text.find(k) == std::string::npos) keys.emplace_back(k);
  engine::Random& random = engine::Random::Global();
  // Random keys are removed until count remain, so the rest keep list order. With count at or
  // above the number left nothing is drawn, and a negative count gives an empty list.
  while (static_cast<int>(keys.size()) > std::max(count, 0))
    keys.erase(keys.begin() + random.Next(0, static_cast<int>(keys.size())));
  return keys;
}

std::string SectMgr::PickRandomOtherSect(const std::string& key, engine::Random& random) {
  std::vector<std::string> keys;
  for (std::string_view k : kSectKeys)
    if (k != key) keys.emplace_back(k);
  // At most one key was left out, so there is always something to draw from.
  return keys[static_cast<size_t>(random.Next(0, static_cast<int>(keys.size())))];
}

std::string SectMgr::PickRandomWeakSect() {
  std::vector<std::string> candidates;
  for (std::string_view k : kSectKeys) {
    const std::string key(k);
    std::shared_ptr<SectInfo> s = GetSect(key);
    // A fresh sect starts at 550 and does not qualify; after a loss of 151 it stands at 399 and
    // does.
    if (s && s->defeated == 0 && s->power <= SectInfo::kWeakPower && !IsPlayerSect(key)) candidates.push_back(key);
  }
  // Set on every call, also to 0, and then used as the upper bound of the draw.
  weakSectCount = static_cast<int>(candidates.size());
  if (candidates.empty()) return "";
  return candidates[static_cast<size_t>(engine::Random::Global().Next(0, weakSectCount))];
}

// ---- Units ------------------------------------------------------------------------------

void SectMgr::SortUnitsByValue(std::vector<std::shared_ptr<UnitData>>& units) {
  // Combat power is worked out once per unit and kept beside it. The order is weakest first, and
  // the stable sort leaves equals as they were.
  std::vector<std::pair<int, std::shared_ptr<UnitData>>> keyed;
  for (auto& u : units) keyed.emplace_back(u->GetCombatPower(), u);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < units.size(); ++i) units[i] = keyed[i].second;
}

// Sorts entries by the strength of the person each one names, weakest first, and carries along
// whatever follows the id.
void SectMgr::SortMemberIds(std::vector<std::string>& ids) {
  std::vector<std::pair<std::shared_ptr<UnitData>, std::string>> entries;
  for (const std::string& entry : ids) {
    const size_t bar = entry.find('|');
    const std::string id = entry.substr(0, bar);
    // The suffix keeps its bar: "gb01|x" splits into "gb01" and "|x", so joining the two again
    // restores the entry.
    const std::string suffix = bar == std::string::npos ? "" : entry.substr(bar);
    entries.emplace_back(Person(id), suffix);
  }
  std::vector<std::shared_ptr<UnitData>> units;
  for (auto& e : entries) units.push_back(e.first);
  SortUnitsByValue(units);
  ids.clear();
  for (const auto& u : units) {
    // Matches by object and not by id, so two entries with the same id each keep their own suffix.
    auto it = std::find_if(entries.begin(), entries.end(), [&u](const auto& e) { return e.first == u; });
    ids.push_back(u->unitId + it->second);
  }
}

// Picks opponents from a sect's members, or from the player's team for kRosterKey, going from the
// strongest down. One member who failed the limits may still be put in front, and disciples fill
// the remaining places of a sect. A sect therefore gives count ids, while the roster may give
// fewer.
std::vector<std::string> SectMgr::PickSectOpponentIds(const std::string& key, int powerLimit, int count) {
  std::vector<std::string> ids;
  const bool roster = key == kRosterKey;
  const auto hero = GetPlayerUnit();
  const int heroLevel = hero ? hero->GetLevel() : 1;
  // Up to hero level 5 a sect sends only disciples, and its member list is not touched.
  if (!roster && heroLevel <= 5) {
    for (int i = 0; i < count; ++i) ids.push_back(DiscipleId(key));
    return ids;
  }
  std::vector<std::string> rosterIds;
  std::vector<std::string>* source = &rosterIds;
  if (roster) {
    // The team ids are copied, so the sort below leaves the player's own order alone; a sect's
    // list is sorted in place.
    if (GameCtl* ctl = GetGameCtl(); ctl != nullptr && ctl->playerData) rosterIds = ctl->playerData->teamIds;
  } else {
    source = &GetSectMembers(key);
  }
  SortMemberIds(*source);
  const float heroPower = hero ? static_cast<float>(hero->GetCombatPower()) : 1.0f;
  const float level = static_cast<float>(heroLevel);
  std::shared_ptr<UnitData> spare;
  std::string spareId;
  // The list is sorted weakest first, so walking it backwards offers the strongest first.
  for (auto it = source->rbegin(); it != source->rend() && static_cast<int>(ids.size()) < count; ++it) {
    std::string entry = *it;
    if (const size_t bar = entry.find('|'); bar != std::string::npos) {
      const size_t next = entry.find('|', bar + 1);
      // Takes the field between the first and second bar: for "gb01|a|b" that is "a". Unless it
      // equals kWholeEntryTag, the entry is cut down to "gb01".
      const std::string second = entry.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
      if (second != kWholeEntryTag) entry = entry.substr(0, bar);
    }
    std::shared_ptr<UnitData> person = Person(entry);
    // Both limits must hold. For a hero of level 10 a member of level 11 passes and one of level
    // 12 does not.
    if (person->GetCombatPower() <= powerLimit && static_cast<float>(person->GetLevel()) / level < 1.2f) {
      if (std::find(ids.begin(), ids.end(), entry) == ids.end()) ids.push_back(entry);
      // Below hero level 16 a single fitting member is enough, the strongest that passes.
      if (heroLevel < 16) break;
    } else if (!roster) {
      // Each refused member replaces the one before, so the spare is the last refused, the weakest
      // of those seen.
      spare = person;
      spareId = entry;
    }
  }
  // powerLimit is not applied to the spare; its power and level must instead stay below 1.2 times
  // the hero's.
  if (spare && static_cast<float>(spare->GetCombatPower()) / heroPower < 1.2f &&
      static_cast<float>(spare->GetLevel()) / level < 1.2f) {
    if (std::find(ids.begin(), ids.end(), spareId) == ids.end()) {
      ids.insert(ids.begin(), spareId);
      // The spare goes in front, so when the list is full the last pick makes room. With count 3
      // and one fitting member the result is spare, member, disciple.
      if (static_cast<int>(ids.size()) > count) ids.pop_back();
    }
  }
  if (!roster)
    while (static_cast<int>(ids.size()) < count) ids.push_back(DiscipleId(key));
  return ids;
}

// Returns a flat list in which each id is followed by its tag. The key is not read, so the pool is
// the same for any sect.
std::vector<std::string> SectMgr::ListRivalIdsTagged(const std::string& /*key*/, int count) {
  std::vector<std::string> pool(kRivalPool.begin(), kRivalPool.end());
  Utils::ShuffleList(pool);
  const int capped = std::min(count, 48);
  std::vector<std::string> out;
  if (capped <= 1) return out;
  // Two entries per rival: a count of 5 gives two rivals and four entries, and seven rivals are
  // the most the pool holds.
  const int n = std::min(capped / 2, 7);
  for (int k = 0; k < n; ++k) {
    out.push_back(pool[static_cast<size_t>(k)]);
    out.emplace_back(k % 2 == 0 ? kRivalTag2 : kRivalTag1);
  }
  return out;
}

// Takes the unit out of its old sect's list, puts it into the new one by strength and stores its
// favour. The list entry is what lets MovedSectOf report the new sect when the person is made
// again.
void SectMgr::MoveUnitToSect(UnitData& unit, const std::string& key) {
  if (IsSectName(unit.menPai)) {
    // Removal comes before menPai changes, since menPai is what names the old list.
    std::vector<std::string>& old = GetSectMembers(unit.menPai);
    if (auto it = std::find(old.begin(), old.end(), unit.unitId); it != old.end()) old.erase(it);
  }
  unit.menPai = key;
  if (IsSectName(key)) {
    std::vector<std::string>& members = GetSectMembers(key);
    if (members.empty()) {
      members.push_back(unit.unitId);
    } else {
      const int power = unit.GetCombatPower();
      for (size_t i = 0; i < members.size(); ++i) {
        // Inserts before the first stronger member, but never after the last entry, so the leader
        // stays last. Among powers 100, 300 and 900, a unit of 200 goes before the 300 and one of
        // 1000 just before the 900.
        if (i + 1 == members.size() || Person(members[i])->GetCombatPower() > power) {
          members.insert(members.begin() + static_cast<std::ptrdiff_t>(i), unit.unitId);
          break;
        }
      }
    }
  }
  RecordUnitValue(unit);
}

// ---- Favour -----------------------------------------------------------------------------

void SectMgr::RecordUnitValue(const UnitData& unit) { unitValues_[unit.unitId] = std::to_string(unit.favour); }

// No value means nothing was stored, and MakePerson then keeps the favour the person's row gave.
std::optional<std::string> SectMgr::GetUnitValueText(const std::string& id) const {
  auto it = unitValues_.find(id);
  if (it == unitValues_.end()) return std::nullopt;
  return it->second;
}

// ---- Saving -----------------------------------------------------------------------------

std::string SectMgr::SectsToJson() const {
  Json out = Json::object();
  for (size_t i = 0; i < kSectKeys.size(); ++i) {
    auto it = records_.find(std::string(kSectKeys[i]));
    // Records are keyed by position in kSectKeys, so changing that order would give saved records
    // to other sects. Each record is stored as a text of its own inside the table.
    if (it != records_.end() && it->second) out[std::to_string(i)] = it->second->SectInfoToJson();
  }
  return Utils::ToJson(out);
}

SectMgr::Records SectMgr::ReadSectsJson(const std::string& text) { return ReadSectsTable(ParseTable(text)); }

SectMgr::Records SectMgr::ReadSectsTable(const Json& table) {
  if (!table.is_object()) throw InvalidValueError("sect data is not a table");
  Records records;
  for (const auto& [k, value] : table.items()) {
    const int position = SmallNumber(k);
    // Keys that are not small numbers, or that lie past the sect list, are skipped and do not fail
    // the load.
    if (position < 0 || position >= kSectCount) continue;
    const std::string key(kSectKeys[static_cast<size_t>(position)]);
    // A record held as text is parsed; one held as a table is read where it lies.
    Json parsed;
    if (value.is_string()) parsed = OutsideJson::ParseStored(value.get_ref<const std::string&>());
    const Json& record = value.is_string() ? parsed : value;
    // A record that does not read leaves the sect a fresh one.
    if (auto info = SectInfo::SectInfoFromTable(key, record.is_object() ? &record : nullptr)) records[key] = info;
  }
  // Every sect the save leaves out, or whose record does not read, is a fresh one.
  for (std::string_view key : kSectKeys)
    if (!records.contains(std::string(key))) records[std::string(key)] = SectInfo::Construct(std::string(key));
  return records;
}

// The text is read completely before anything is adopted, so an exception leaves the current
// records in place.
void SectMgr::LoadSectsJson(const std::string& text) { AdoptSects(ReadSectsJson(text)); }

// A listed member is saved as its position from 0 and anyone else as the id, so the order of
// kMemberIndex is part of the save format.
Json SectMgr::PersonRef(const std::string& id) {
  if (IsMember(id)) return GetSectNameIndex(id);
  return id;
}

std::optional<std::string> SectMgr::PersonFromRef(const Json& ref) {
  if (ref.is_number_integer()) {
    // Read as 64 bits so that the range check sees the number before it is narrowed.
    const int64_t position = ref.get<int64_t>();
    if (position < 0 || position >= kMemberCount) return std::nullopt;
    return std::string(kMemberIndex[static_cast<size_t>(position)]);
  }
  if (!ref.is_string()) return std::nullopt;
  return PersonFromRefText(ref.get_ref<const std::string&>());
}

std::optional<std::string> SectMgr::PersonFromRefText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Text made up only of digits is taken as a position and refused when out of range; other text
  // is returned as the id without a check that such a person exists.
  if (AllDigits(text)) {
    const int position = SmallNumber(text);
    if (position < 0 || position >= kMemberCount) return std::nullopt;
    return std::string(kMemberIndex[static_cast<size_t>(position)]);
  }
  return std::string(text);
}

std::string SectMgr::UnitValuesToJson() const {
  Json out = Json::object();
  for (const auto& [id, value] : unitValues_) {
    const Json ref = PersonRef(id);
    // Table keys must be text, so gb01 is written as "10", which PersonFromRefText turns back into
    // gb01.
    out[ref.is_string() ? ref.get<std::string>() : std::to_string(ref.get<int>())] = value;
  }
  return Utils::ToJson(out);
}

SectMgr::TextTable SectMgr::ReadUnitValuesJson(const std::string& text) {
  return ReadUnitValuesTable(ParseTable(text));
}

SectMgr::TextTable SectMgr::ReadUnitValuesTable(const Json& table) {
  if (!table.is_object()) throw InvalidValueError("sect data is not a table");
  TextTable values;
  for (const auto& [k, value] : table.items()) {
    // An entry whose key names no person is dropped, and the others are still read.
    if (auto id = PersonFromRefText(k)) values[*id] = Utils::ToStringOr(value, "");
  }
  return values;
}

void SectMgr::LoadUnitValuesJson(const std::string& text) { AdoptUnitValues(ReadUnitValuesJson(text)); }

}  // namespace game
