// PlayerData: the save table, written from the live record and read back into a new one.

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/OutsideJson.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SaveEntryError.h"
#include "data/SaveFile.h"
#include "data/StoryLink.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "items/CultivationTable.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Keys of the save table's other entries. Stored saves depend on them: never change
// one. The plain entries' keys are in the field table below; the digest and counter keys
// are SaveFile's.
namespace key {
constexpr const char* kWaveSect = "waveSect";
constexpr const char* kWaveTime = "waveTime";
// The defence battle's own slot, only while an attack met at home is not beaten off.
constexpr const char* kDefenceWaveSect = "defWaveSect";
constexpr const char* kDefenceWaveTime = "defWaveTime";
constexpr const char* kNumTextA = "numA";
constexpr const char* kNumTextB = "numB";
constexpr const char* kSects = "sects";
constexpr const char* kUnitValues = "unitValues";
constexpr const char* kProgress = "progress";
constexpr const char* kFollowers = "followers";
// The members of a hero's sect outside the sect list; absent in older saves and while empty.
constexpr const char* kRoster = "roster";
constexpr const char* kRecordsA = "recordsA";
constexpr const char* kRecordsB = "recordsB";
constexpr const char* kEntryRecords = "entries";
constexpr const char* kExchangeStock = "exStock";
constexpr const char* kOnceFlags = "onceFlags";
constexpr const char* kClaimLists = "claims";
constexpr const char* kSkillSlotTexts = "slots";
constexpr const char* kTasks = "tasks";
// Written by no build any more; saves of an older form keep their tasks here.
constexpr const char* kOldTasks = "taskTable";
constexpr const char* kCities = "cities";
constexpr const char* kHero = "hero";
// The floor challenge's accepted buff, only while one waits for the next floor.
constexpr const char* kFloorBuffIndex = "mhjtXt";
constexpr const char* kFloorBuff = "mhjtXtBuff";
// Longer than any offer's text: a longer one from outside is dropped.
constexpr size_t kFloorBuffMaxBytes = 64;
}  // namespace key

// Bounds of the saved roster.
constexpr size_t kMaxRoster = 64;
constexpr size_t kMaxRosterIdBytes = 64;

using Field = PlayerData::PlainSaveField;
using Place = Field::Place;
constexpr bool kZero = true;     // an absent key loads as zero
constexpr bool kMember = false;  // an absent key loads as the member's initial value

// The plain entries in the writer's order. Stored saves depend on the keys and on the
// order of the text: never change a key, never move a row.
const Field kPlainFields[] = {
    {"resYl", &PlayerData::resYl, Place::kFirst, kMember},
    {"resSw", &PlayerData::resSw, Place::kFirst, kMember},
    {"resMc", &PlayerData::resMc, Place::kFirst, kMember},
    {"resYc", &PlayerData::resYc, Place::kFirst, kMember},
    {"coins", &PlayerData::coins, Place::kFirst, kMember},
    {"exCoins", &PlayerData::exchangeCoins, Place::kFirst, kMember},
    {"lvSw", &PlayerData::lvSw, Place::kFirst, kMember},
    {"lvYl", &PlayerData::lvYl, Place::kFirst, kMember},
    {"lvMc", &PlayerData::lvMc, Place::kFirst, kMember},
    {"lvYc", &PlayerData::lvYc, Place::kFirst, kMember},
    {"lvGainA", &PlayerData::lvSkillGainA, Place::kFirst, kMember},
    {"lvGainB", &PlayerData::lvSkillGainB, Place::kFirst, kMember},
    {"bestA", &PlayerData::bestA, Place::kFirst, kMember},
    {"bestB", &PlayerData::bestB, Place::kFirst, kMember},
    {"bestC", &PlayerData::bestC, Place::kFirst, kMember},
    {"leaderBase", &PlayerData::leaderBonusBase, Place::kFirst, kMember},
    {"lvTimed", &PlayerData::lvTimed, Place::kFirst, kMember},
    {"bwTier", &PlayerData::treasureTier, Place::kFirst, kMember},
    {"bonusB", &PlayerData::bonusB, Place::kFirst, kMember},
    {"bonusC", &PlayerData::bonusC, Place::kFirst, kMember},
    {"resTimed", &PlayerData::resTimed, Place::kFirst, kMember},
    {"bonusA", &PlayerData::bonusA, Place::kFirst, kMember},
    {"skillCap", &PlayerData::skillLevelCap, Place::kFirst, kMember},
    {"rankPts", &PlayerData::rankPoints, Place::kFirst, kMember},
    {"stockLv", &PlayerData::stockDecayLevel, Place::kFirst, kMember},
    {"rankScore", &PlayerData::rankScore, Place::kFirst, kMember},
    {"owner", &PlayerData::ownerUserId, Place::kFirst, kMember},
    {"textA", &PlayerData::textA, Place::kFirst, kMember},
    {"bwUses", &PlayerData::treasureUsesText, Place::kFirst, kMember},
    {"bwProgress", &PlayerData::treasureProgress, Place::kFirst, kMember},
    {"constB", &PlayerData::constB, Place::kFirst, kMember},
    {"constC", &PlayerData::constC, Place::kFirst, kMember},
    {"constD", &PlayerData::constD, Place::kFirst, kMember},
    {"trackTask", &PlayerData::trackedTaskText, Place::kFirst, kMember},
    {"day", &PlayerData::day, Place::kFirst, kMember},
    {"mhjtStage", &PlayerData::mhjtStage, Place::kFirst, kMember},
    {"noteR", &PlayerData::noteR, Place::kFirst, kMember},
    {"noteS", &PlayerData::noteS, Place::kFirst, kMember},
    {"cityCap", &PlayerData::cityStockCap, Place::kFirst, kMember},
    {"version", &PlayerData::saveVersion, Place::kFirst, kMember},
    {"dayStamp", &PlayerData::dayStamp, Place::kFirst, kZero},
    {"minutes", &PlayerData::minutesPlayed, Place::kFirst, kZero},
    {key::kNumTextA, &PlayerData::numTextA, Place::kFirst, kMember},
    {key::kNumTextB, &PlayerData::numTextB, Place::kFirst, kMember},
    {"rollBase", &PlayerData::rollBase, Place::kFirst, kZero},
    {"taskRed", &PlayerData::taskRedFlag, Place::kFirst, kZero},
    {"rollExtra", &PlayerData::rollExtra, Place::kFirst, kZero},
    {"mzww", &PlayerData::mzww, Place::kFirst, kMember},
    {"mzwwMax", &PlayerData::mzwwMax, Place::kFirst, kMember},
    // Written from the wave manager's current wave.
    {key::kWaveSect, &PlayerData::waveSect, Place::kWave, kZero},
    {key::kWaveTime, &PlayerData::waveTime, Place::kWave, kMember},
    {"mhjtShown", &PlayerData::mhjtShown, Place::kAfterWave, kMember},
    {"cityTimer", &PlayerData::cityEventTimer, Place::kAfterWave, kMember},
    {"taskQueue", &PlayerData::taskQueueIndex, Place::kAfterWave, kMember},
    {"powerTier", &PlayerData::powerTier, Place::kAfterWave, kMember},
    {"arenaPts", &PlayerData::arenaPoints, Place::kAfterWave, kMember},
    {"clock", &PlayerData::clock, Place::kAfterDigest, kMember},
    {"serverTime", &PlayerData::lastServerTime, Place::kAfterDigest, kMember},
    {SaveFile::kCounterKey.data(), &PlayerData::saveCount, Place::kCounter, kZero},
    {"bwCalls", &PlayerData::treasureCalls, Place::kAfterFlags, kZero},
    {"storyStep", &PlayerData::storyStep, Place::kLast, kMember},
    {"followersJoin", &PlayerData::followersJoin, Place::kLast, kZero},
    {"firstWave", &PlayerData::firstWavePending, Place::kLast, kZero},
    {"rivalScore", &PlayerData::rivalScore, Place::kLast, kZero},
    {"flagY", &PlayerData::flagY, Place::kLast, kZero},
    {"flagZ", &PlayerData::flagZ, Place::kLast, kZero},
    {"namePool", &PlayerData::namePoolIndex, Place::kLast, kMember},
    {"sed", &PlayerData::sed, Place::kLast, kMember},
};

std::string Text(const Json& t, const char* k, const std::string& def) { return Utils::ToStringOr(t, k, def); }

// Runs the read of one entry; a failure names the entry and drops the error's own text.
template <typename Read>
auto AtKey(const char* k, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const SaveEntryError&) {
    throw;
  } catch (const std::exception&) {
    throw SaveEntryError(k);
  }
}

template <typename... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <typename... F>
Overloaded(F...) -> Overloaded<F...>;

void WritePlain(Json& t, const PlayerData& p, Place place) {
  for (const Field& f : kPlainFields) {
    if (f.place != place) continue;
    std::visit(Overloaded{[&](bool PlayerData::*m) { t[f.key] = p.*m ? 1 : 0; }, [&](auto m) { t[f.key] = p.*m; }},
               f.member);
  }
}

// Finds the entries of a table asked for mostly in the order they were written: each
// search starts past the entry found last and wraps round.
class InWrittenOrder {
 public:
  explicit InWrittenOrder(const Json& table) : table_(table) {}
  const Json& Find(std::string_view key) {
    static const Json kNull;
    if (table_.is_null()) return kNull;
    if (!table_.is_object()) throw InvalidValueError("table is not an object");
    const auto& entries = table_.get_ref<const Json::object_t&>();
    const size_t n = entries.size();
    for (size_t seen = 0, i = next_ < n ? next_ : 0; seen < n; ++seen, i = i + 1 == n ? 0 : i + 1) {
      const auto& entry = *(entries.begin() + static_cast<std::ptrdiff_t>(i));
      if (entry.first == key) {
        next_ = i + 1;
        return entry.second;
      }
    }
    return kNull;
  }

 private:
  const Json& table_;
  size_t next_ = 0;
};

void ReadPlain(const Json& t, PlayerData& p) {
  InWrittenOrder entries(t);
  for (const Field& f : kPlainFields) {
    AtKey(f.key, [&] {
      const Json& v = entries.Find(f.key);
      std::visit(Overloaded{
                     [&](int PlayerData::*m) { p.*m = Utils::ParseIntOr(v, f.absentIsZero ? 0 : p.*m); },
                     [&](int64_t PlayerData::*m) { p.*m = Utils::ParseLongOr(v, f.absentIsZero ? 0 : p.*m); },
                     [&](std::string PlayerData::*m) { p.*m = Utils::ToStringOr(v, f.absentIsZero ? "" : p.*m); },
                     // A 0-or-1 entry: true only for exactly 1; absent is false.
                     [&](bool PlayerData::*m) { p.*m = Utils::ParseIntOr(v, 0) == 1; },
                 },
                 f.member);
    });
  }
}

// A nested entry that is present and not an empty text, parsed; none otherwise. Text
// that is not JSON throws InvalidValueError.
// The nested entries of a save table, found in one pass over it: each reader looks one up.
class NestedEntries {
 public:
  explicit NestedEntries(const Json& t) : table_(t) {
    if (!t.is_object()) return;
    for (const auto& [k, v] : t.get_ref<const Json::object_t&>()) {
      const auto at = Index().find(k);
      if (at != Index().end() && found_[at->second] == nullptr) found_[at->second] = &v;
    }
  }

  // The text of the entry: read where it lies when it is text (the nested texts are most
  // of a save's bytes), else converted into converted.
  const std::string& Text(const char* k, std::string& converted) const {
    const auto at = Index().find(k);
    if (at == Index().end()) {
      converted = Utils::ToStringOr(table_, k, "");
      return converted;
    }
    if (!table_.is_null() && !table_.is_object()) throw InvalidValueError("table is not an object");
    const Json* entry = found_[at->second];
    if (entry != nullptr && entry->is_string()) return entry->get_ref<const std::string&>();
    converted = entry != nullptr ? Utils::ToStringOr(*entry, "") : std::string();
    return converted;
  }

 private:
  static constexpr std::array<const char*, 16> kKeys = {
      key::kHero,     key::kSkillSlotTexts, key::kFollowers,  key::kOnceFlags,    key::kProgress, key::kUnitValues,
      key::kSects,    key::kExchangeStock,  key::kClaimLists, key::kEntryRecords, key::kCities,   key::kRecordsA,
      key::kRecordsB, key::kTasks,          key::kOldTasks,   key::kRoster};

  static const std::unordered_map<std::string_view, size_t>& Index() {
    static const std::unordered_map<std::string_view, size_t> index = [] {
      std::unordered_map<std::string_view, size_t> keys;
      for (const char* k : kKeys) keys.emplace(k, keys.size());
      return keys;
    }();
    return index;
  }

  const Json& table_;
  std::array<const Json*, kKeys.size()> found_{};
};

std::optional<Json> Nested(const NestedEntries& entries, const char* k) {
  std::string converted;
  const std::string& text = entries.Text(k, converted);
  if (text.empty()) return std::nullopt;
  Json parsed = OutsideJson::ParseStored(text);
  if (parsed.is_discarded()) throw InvalidValueError("nested save entry is not JSON");
  return parsed;
}

std::optional<Json> Nested(const Json& t, const char* k) { return Nested(NestedEntries(t), k); }

// What Nested refuses, refused without building the value.
void CheckNested(const NestedEntries& entries, const char* k) {
  std::string converted;
  const std::string& text = entries.Text(k, converted);
  if (!text.empty() && !OutsideJson::IsJson(text, OutsideJson::kStoredCap))
    throw InvalidValueError("nested save entry is not JSON");
}

// A table of a map's entries, whose keys differ: appended in the map's order without the
// ordered table's search of every key on each insert, which made a long game's save cost
// grow with the square of its records.
template <class Map, class Value>
Json TableOf(const Map& entries, Value value) {
  Json out = Json::object();
  auto& table = out.get_ref<Json::object_t&>();
  table.reserve(entries.size());
  for (const auto& [k, v] : entries) table.emplace_back(k, value(v));
  return out;
}

Json TextArray(const std::vector<std::string>& texts) {
  Json a = Json::array();
  for (const auto& s : texts) a.push_back(s);
  return a;
}

std::vector<std::string> ReadTextArray(const Json& a) {
  std::vector<std::string> out;
  if (!a.is_array()) throw InvalidValueError("saved list is not a list");
  for (const auto& v : a) out.push_back(Utils::ToStringOr(v, ""));
  return out;
}

std::vector<int> ReadIntArray(const Json& a) {
  std::vector<int> out;
  if (!a.is_array()) return out;
  for (const auto& v : a) out.push_back(Utils::ParseIntOr(v, 0));
  return out;
}

}  // namespace

std::span<const PlayerData::PlainSaveField> PlayerData::PlainSaveFields() { return kPlainFields; }

Json PlayerData::ToSaveHashtable() {
  Json t = Json::object();
  // Room for every entry at once: the table is written at every day's end.
  t.get_ref<Json::object_t&>().reserve(std::size(kPlainFields) + 24);
  WritePlain(t, *this, Place::kFirst);
  // The wave entries come from the wave manager's current wave.
  const std::optional<SavedWave> wave = approachingWave != nullptr ? approachingWave() : std::nullopt;
  t[key::kWaveSect] = wave ? Json(wave->sect) : Json(nullptr);
  t[key::kWaveTime] = wave ? wave->countdown : 0;
  WritePlain(t, *this, Place::kAfterWave);
  t[std::string(SaveFile::kDigestKey)] = std::string(SaveFile::kPlaceholder);
  WritePlain(t, *this, Place::kAfterDigest);
  SectMgr& sects = SectMgr::GetInstanceSect();
  t[key::kSects] = sects.SectsToJson();
  t[key::kUnitValues] = sects.UnitValuesToJson();
  if (progress) t[key::kProgress] = progress->ToJsonText();

  CultivationTable::GetInstance().WriteToTable(t);
  if (const GoalRows* rows = StoryLink::Rows()) rows->WriteTaskStates(t);

  if (!defenceWaveSect.empty()) {
    t[key::kDefenceWaveSect] = defenceWaveSect;
    t[key::kDefenceWaveTime] = defenceWaveTime;
  }
  if (!followerIds.empty()) {
    Json indexes = Json::array();
    for (const auto& id : followerIds) indexes.push_back(SectMgr::PersonRef(id));
    t[key::kFollowers] = Utils::ToJson(indexes);
  }
  if (!teamIds.empty()) t[key::kRoster] = Utils::ToJson(TextArray(teamIds));
  const auto same = [](const auto& v) { return Json(v); };
  t[key::kRecordsA] = Utils::ToJson(TableOf(recordsA, same));
  t[key::kRecordsB] = Utils::ToJson(TableOf(recordsB, same));
  t[key::kEntryRecords] = Utils::ToJson(TextArray(entryRecords));
  t[key::kExchangeStock] = Utils::ToJson(TableOf(exchangeStock, same));
  WritePlain(t, *this, Place::kCounter);
  Json flags = Json::array();
  for (int f : onceFlags) flags.push_back(f);
  t[key::kOnceFlags] = Utils::ToJson(flags);
  WritePlain(t, *this, Place::kAfterFlags);
  t[key::kClaimLists] = Utils::ToJson(TableOf(claimLists, same));

  WriteSkillSlotTexts();
  t[key::kSkillSlotTexts] = Utils::ToJson(TextArray(skillSlotTexts));

  Json taskList = Json::array();
  if (StoryLink::taskToSave != nullptr) {
    for (const auto& task : tasks)
      if (task) taskList.push_back(StoryLink::taskToSave(*task));
  }
  t[key::kTasks] = Utils::ToJson(taskList);

  if (!cities.empty()) {
    Json c = Json::object();
    for (const auto& [k, city] : cities)
      if (city) c[k] = city->CtyInfoToTable();
    t[key::kCities] = Utils::ToJson(c);
  }
  WritePlain(t, *this, Place::kLast);
  if (mhjtXtValue != 0) {
    t[key::kFloorBuffIndex] = mhjtXtValue;
    t[key::kFloorBuff] = mhjtXtBuff;
  }
  if (hero) t[key::kHero] = Utils::ToJson(hero->ToHashtable(false));
  return t;
}

std::shared_ptr<PlayerData> PlayerData::LoadFromHashtable(const Json& t, bool live) {
  return LoadFromSharedTable(std::make_shared<Json>(t), live);
}

std::shared_ptr<PlayerData> PlayerData::LoadFromSharedTable(std::shared_ptr<Json> table, bool live) {
  const Json& t = *table;
  auto p = std::make_shared<PlayerData>();
  p->loadedTable = std::move(table);
  ReadPlain(t, *p);
  AtKey(key::kFloorBuffIndex, [&] {
    p->mhjtXtValue = Utils::ParseIntOr(t, key::kFloorBuffIndex, 0);
    p->mhjtXtBuff = Utils::ToStringOr(t, key::kFloorBuff, "");
    if (p->mhjtXtBuff.size() > key::kFloorBuffMaxBytes) p->mhjtXtBuff.clear();
  });
  const NestedEntries nested(t);
  // The set-up seeds the run's generators from these: one that is not a whole number
  // must fail the load here, not stop every later start of the game.
  AtKey(key::kNumTextA, [&] { return Utils::ParseIntText(p->numTextA); });
  AtKey(key::kNumTextB, [&] { return Utils::ParseIntText(p->numTextB); });

  // What the save holds for the single managers is read here but handed over only once
  // the whole record has loaded: a save that fails further on changes none of them.
  const CultivationTable::SavedLevels cultivation = CultivationTable::ReadLevels(t);
  std::vector<std::shared_ptr<Task>> taskStates = AtKey(StoryLink::kGoalStatesKey, [&] {
    return StoryLink::readGoalStates != nullptr ? StoryLink::readGoalStates(t) : std::vector<std::shared_ptr<Task>>();
  });

  AtKey(key::kHero, [&] {
    if (auto heroTable = Nested(nested, key::kHero)) {
      if (!heroTable->is_object()) throw InvalidValueError("saved hero is not a table");
      p->hero = UnitData::LoadUnitFromHashtable(p.get(), *heroTable, false,
                                                CultivationTable::Construct()->AdoptLevels(cultivation));
    }
  });
  if (p->namePoolIndex == -1) p->namePoolIndex = engine::Random::Global().Next(0, 3);
  // A defence slot naming no known sect is dropped: its attackers could not be drawn.
  AtKey(key::kDefenceWaveSect, [&] {
    const std::string sect = Text(t, key::kDefenceWaveSect, "");
    if (!SectMgr::IsSectName(sect)) return;
    p->defenceWaveSect = sect;
    p->defenceWaveTime = Utils::ParseIntOr(t, key::kDefenceWaveTime, 0);
  });

  SectMgr& sects = SectMgr::GetInstanceSect();
  AtKey(key::kSkillSlotTexts, [&] {
    if (auto slots = Nested(nested, key::kSkillSlotTexts)) p->skillSlotTexts = ReadTextArray(*slots);
  });
  AtKey(key::kFollowers, [&] {
    if (auto followers = Nested(nested, key::kFollowers)) {
      if (!followers->is_array()) throw InvalidValueError("saved followers are not a list");
      // A member's position, or another person's id; any other entry names nobody.
      for (const auto& ref : *followers)
        if (auto id = SectMgr::PersonFromRef(ref)) p->followerIds.push_back(*id);
    }
  });
  AtKey(key::kRoster, [&] {
    if (auto roster = Nested(nested, key::kRoster)) {
      if (!roster->is_array()) throw InvalidValueError("saved roster is not a list");
      // Only person ids of a bounded size count; the roster holds no more than a sect.
      for (const auto& v : *roster) {
        if (p->teamIds.size() >= kMaxRoster) break;
        if (v.is_string() && !v.get_ref<const std::string&>().empty() &&
            v.get_ref<const std::string&>().size() <= kMaxRosterIdBytes)
          p->teamIds.push_back(v.get_ref<const std::string&>());
      }
    }
  });
  AtKey(key::kOnceFlags, [&] {
    if (auto flags = Nested(nested, key::kOnceFlags)) {
      const std::vector<int> values = ReadIntArray(*flags);
      for (size_t i = 0; i < values.size() && i < p->onceFlags.size(); ++i) p->onceFlags[i] = values[i];
    }
  });
  AtKey(key::kProgress, [&] {
    if (auto progress = Nested(nested, key::kProgress)) p->progress = ProgressCounters::LoadFromHashtable(*progress);
  });
  std::optional<SectMgr::TextTable> unitValues = AtKey(key::kUnitValues, [&] {
    std::optional<SectMgr::TextTable> read;
    if (auto values = Nested(nested, key::kUnitValues)) read = SectMgr::ReadUnitValuesTable(*values);
    return read;
  });
  std::optional<SectMgr::Records> sectRecords = AtKey(key::kSects, [&] {
    std::optional<SectMgr::Records> read;
    if (auto records = Nested(nested, key::kSects)) read = SectMgr::ReadSectsTable(*records);
    return read;
  });

  p->BuildSkillSlots(false);

  AtKey(key::kExchangeStock, [&] {
    if (auto stock = Nested(nested, key::kExchangeStock)) {
      // One bad stock must not fail the load: that entry's default applies, and no stock
      // is below 0.
      for (const auto& [k, v] : stock->items()) {
        try {
          p->exchangeStock[k] = std::max(0, Utils::ParseIntText(Utils::ToStringOr(v, "")));
        } catch (const InvalidValueError&) {
        }
      }
    }
  });
  AtKey(key::kClaimLists, [&] {
    if (auto claims = Nested(nested, key::kClaimLists)) {
      for (const auto& [k, v] : claims->items()) p->claimLists[k] = ReadIntArray(v);
    }
  });
  AtKey(key::kEntryRecords, [&] {
    if (auto entries = Nested(nested, key::kEntryRecords)) p->entryRecords = ReadTextArray(*entries);
  });
  AtKey(key::kCities, [&] {
    if (auto cities = Nested(nested, key::kCities)) {
      for (const auto& [k, v] : cities->items()) {
        if (auto city = CtyInfo::CtyInfoFromTable(v, k)) p->cities[k] = std::move(city);
      }
    }
  });
  AtKey(key::kRecordsA, [&] {
    if (auto a = Nested(nested, key::kRecordsA)) {
      for (const auto& [k, v] : a->items()) p->recordsA[k] = Utils::ToStringOr(v, "");
    }
  });
  AtKey(key::kRecordsB, [&] {
    if (auto b = Nested(nested, key::kRecordsB)) {
      for (const auto& [k, v] : b->items()) p->recordsB[k] = Utils::ToStringOr(v, "");
    }
  });

  // The task lists are read only after the set-up's validity test; a list that is not
  // JSON fails the load now rather than the set-up then.
  AtKey(key::kTasks, [&] { CheckNested(nested, key::kTasks); });
  AtKey(key::kOldTasks, [&] { CheckNested(nested, key::kOldTasks); });

  // The record is complete: now the managers take their part.
  if (!live) return p;
  CultivationTable::GetInstance().AdoptLevels(cultivation);
  if (GoalRows* rows = StoryLink::Rows()) rows->AdoptTaskStates(std::move(taskStates));
  if (unitValues) sects.AdoptUnitValues(std::move(*unitValues));
  if (sectRecords) sects.AdoptSects(std::move(*sectRecords));
  return p;
}

void PlayerData::RebuildFromSave() {
  if (!loadedTable) return;
  const Json& t = *loadedTable;
  // The list is replaced, not appended to: the set-up may run twice on one record.
  std::vector<std::shared_ptr<Task>> rebuilt;
  const auto fromSave = [](const Json& v) -> std::shared_ptr<Task> {
    return StoryLink::taskFromSave != nullptr ? StoryLink::taskFromSave(v) : nullptr;
  };
  if (auto list = Nested(t, key::kTasks)) {
    if (list->is_array()) {
      for (const auto& entry : *list)
        if (auto task = fromSave(entry)) rebuilt.push_back(std::move(task));
    }
  }
  if (auto old = Nested(t, key::kOldTasks)) {
    if (old->is_object()) {
      for (const auto& [k, v] : old->items())
        if (auto task = fromSave(v)) rebuilt.push_back(std::move(task));
    }
  }
  tasks = std::move(rebuilt);
}

std::optional<std::array<std::string, 3>> PlayerData::ReadSaveSummary(const std::string& plainText) {
  constexpr std::string_view kLevelText = "等级 ";
  try {
    const Json t = OutsideJson::ParseStored(plainText);
    if (!t.is_object()) return std::nullopt;
    auto heroTable = Nested(t, key::kHero);
    if (!heroTable || !heroTable->is_object()) return std::nullopt;
    auto unit = UnitData::LoadUnitFromHashtable(nullptr, *heroTable, false);
    if (!unit) return std::nullopt;
    return std::array<std::string, 3>{unit->avatarName, std::string(kLevelText) + std::to_string(unit->GetLevel()),
                                      unit->unitLabel};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace game
