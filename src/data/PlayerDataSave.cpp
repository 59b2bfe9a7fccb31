// PlayerData: the save table, written from the live record and read back into a new one.

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/OutsideJson.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "data/SaveFile.h"
#include "data/UnitData.h"
#include "engine/Random.h"
#include "items/BWItem.h"
#include "items/ItemCatalog.h"
#include "missions/BaoweiWave.h"
#include "missions/WaveManager.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "world/CtyInfo.h"
#include "world/SectMgr.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Keys of the save table. Stored saves depend on them: never change one. The digest
// and counter keys are SaveFile's.
namespace key {
constexpr const char* kResYl = "resYl";
constexpr const char* kResSw = "resSw";
constexpr const char* kResMc = "resMc";
constexpr const char* kResYc = "resYc";
constexpr const char* kCoins = "coins";
constexpr const char* kExchangeCoins = "exCoins";
constexpr const char* kLvSw = "lvSw";
constexpr const char* kLvYl = "lvYl";
constexpr const char* kLvMc = "lvMc";
constexpr const char* kLvYc = "lvYc";
constexpr const char* kLvSkillGainA = "lvGainA";
constexpr const char* kLvSkillGainB = "lvGainB";
constexpr const char* kBestA = "bestA";
constexpr const char* kBestB = "bestB";
constexpr const char* kBestC = "bestC";
constexpr const char* kLeaderBonusBase = "leaderBase";
constexpr const char* kLvTimed = "lvTimed";
constexpr const char* kTreasureTier = "bwTier";
constexpr const char* kBonusB = "bonusB";
constexpr const char* kBonusC = "bonusC";
constexpr const char* kResTimed = "resTimed";
constexpr const char* kBonusA = "bonusA";
constexpr const char* kSkillLevelCap = "skillCap";
constexpr const char* kRankPoints = "rankPts";
constexpr const char* kStockDecayLevel = "stockLv";
constexpr const char* kRankScore = "rankScore";
constexpr const char* kOwnerUserId = "owner";
constexpr const char* kTextA = "textA";
constexpr const char* kTreasureUsesText = "bwUses";
constexpr const char* kTreasureProgress = "bwProgress";
constexpr const char* kConstB = "constB";
constexpr const char* kConstC = "constC";
constexpr const char* kConstD = "constD";
constexpr const char* kTrackedTaskText = "trackTask";
constexpr const char* kDay = "day";
constexpr const char* kMhjtStage = "mhjtStage";
constexpr const char* kNoteR = "noteR";
constexpr const char* kNoteS = "noteS";
constexpr const char* kCityStockCap = "cityCap";
constexpr const char* kSaveVersion = "version";
constexpr const char* kDayStamp = "dayStamp";
constexpr const char* kMinutesPlayed = "minutes";
constexpr const char* kNumTextA = "numA";
constexpr const char* kNumTextB = "numB";
constexpr const char* kRollBase = "rollBase";
constexpr const char* kTaskRedFlag = "taskRed";
constexpr const char* kRollExtra = "rollExtra";
constexpr const char* kMzww = "mzww";
constexpr const char* kMzwwMax = "mzwwMax";
constexpr const char* kWaveSect = "waveSect";
constexpr const char* kWaveTime = "waveTime";
constexpr const char* kMhjtShown = "mhjtShown";
constexpr const char* kCityEventTimer = "cityTimer";
constexpr const char* kTaskQueueIndex = "taskQueue";
constexpr const char* kPowerTier = "powerTier";
constexpr const char* kArenaPoints = "arenaPts";
constexpr const char* kClock = "clock";
constexpr const char* kLastServerTime = "serverTime";
constexpr const char* kSects = "sects";
constexpr const char* kUnitValues = "unitValues";
constexpr const char* kProgress = "progress";
constexpr const char* kFollowers = "followers";
constexpr const char* kRecordsA = "recordsA";
constexpr const char* kRecordsB = "recordsB";
constexpr const char* kEntryRecords = "entries";
constexpr const char* kExchangeStock = "exStock";
constexpr const char* kOnceFlags = "onceFlags";
constexpr const char* kTreasureCalls = "bwCalls";
constexpr const char* kClaimLists = "claims";
constexpr const char* kSkillSlotTexts = "slots";
constexpr const char* kTasks = "tasks";
// Written by no build any more; saves of an older form keep their tasks here.
constexpr const char* kOldTasks = "taskTable";
constexpr const char* kCities = "cities";
constexpr const char* kStoryStep = "storyStep";
constexpr const char* kFollowersJoin = "followersJoin";
constexpr const char* kFirstWavePending = "firstWave";
constexpr const char* kFlagY = "flagY";
constexpr const char* kFlagZ = "flagZ";
constexpr const char* kNamePoolIndex = "namePool";
constexpr const char* kSed = "sed";
constexpr const char* kHero = "hero";
}  // namespace key

int Int(const Json& t, const char* k, int def) { return Utils::ParseIntOr(t, k, def); }
int64_t Long(const Json& t, const char* k, int64_t def) { return Utils::ParseLongOr(t, k, def); }
std::string Text(const Json& t, const char* k, const std::string& def) { return Utils::ToStringOr(t, k, def); }
// A 0-or-1 entry: true only for exactly 1; absent is false.
bool Flag(const Json& t, const char* k) { return Int(t, k, 0) == 1; }

// A nested entry that is present and not an empty text, parsed; none otherwise. Text
// that is not JSON throws InvalidValueError.
std::optional<Json> Nested(const Json& t, const char* k) {
  const std::string text = Text(t, k, "");
  if (text.empty()) return std::nullopt;
  Json parsed = OutsideJson::Parse(text, OutsideJson::kStoredCap);
  if (parsed.is_discarded()) throw InvalidValueError("nested save entry is not JSON");
  return parsed;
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

Json PlayerData::ToSaveHashtable() {
  Json t = Json::object();
  t[key::kResYl] = resYl;
  t[key::kResSw] = resSw;
  t[key::kResMc] = resMc;
  t[key::kResYc] = resYc;
  t[key::kCoins] = coins;
  t[key::kExchangeCoins] = exchangeCoins;
  t[key::kLvSw] = lvSw;
  t[key::kLvYl] = lvYl;
  t[key::kLvMc] = lvMc;
  t[key::kLvYc] = lvYc;
  t[key::kLvSkillGainA] = lvSkillGainA;
  t[key::kLvSkillGainB] = lvSkillGainB;
  t[key::kBestA] = bestA;
  t[key::kBestB] = bestB;
  t[key::kBestC] = bestC;
  t[key::kLeaderBonusBase] = leaderBonusBase;
  t[key::kLvTimed] = lvTimed;
  t[key::kTreasureTier] = treasureTier;
  t[key::kBonusB] = bonusB;
  t[key::kBonusC] = bonusC;
  t[key::kResTimed] = resTimed;
  t[key::kBonusA] = bonusA;
  t[key::kSkillLevelCap] = skillLevelCap;
  t[key::kRankPoints] = rankPoints;
  t[key::kStockDecayLevel] = stockDecayLevel;
  t[key::kRankScore] = rankScore;
  t[key::kOwnerUserId] = ownerUserId;
  t[key::kTextA] = textA;
  t[key::kTreasureUsesText] = treasureUsesText;
  t[key::kTreasureProgress] = treasureProgress;
  t[key::kConstB] = constB;
  t[key::kConstC] = constC;
  t[key::kConstD] = constD;
  t[key::kTrackedTaskText] = trackedTaskText;
  t[key::kDay] = day;
  t[key::kMhjtStage] = mhjtStage;
  t[key::kNoteR] = noteR;
  t[key::kNoteS] = noteS;
  t[key::kCityStockCap] = cityStockCap;
  t[key::kSaveVersion] = saveVersion;
  t[key::kDayStamp] = dayStamp;
  t[key::kMinutesPlayed] = minutesPlayed;
  t[key::kNumTextA] = numTextA;
  t[key::kNumTextB] = numTextB;
  t[key::kRollBase] = rollBase;
  t[key::kTaskRedFlag] = taskRedFlag;
  t[key::kRollExtra] = rollExtra;
  t[key::kMzww] = mzww;
  t[key::kMzwwMax] = mzwwMax;
  // The wave entries come from the wave manager's current wave.
  const auto& wave = WaveManager::GetWaveManager().currentWave;
  t[key::kWaveSect] = wave ? Json(wave->sectName) : Json(nullptr);
  t[key::kWaveTime] = wave ? wave->counter : 0;
  t[key::kMhjtShown] = mhjtShown;
  t[key::kCityEventTimer] = cityEventTimer;
  t[key::kTaskQueueIndex] = taskQueueIndex;
  t[key::kPowerTier] = powerTier;
  t[key::kArenaPoints] = arenaPoints;
  t[std::string(SaveFile::kDigestKey)] = std::string(SaveFile::kPlaceholder);
  t[key::kClock] = clock;
  t[key::kLastServerTime] = lastServerTime;
  SectMgr& sects = SectMgr::GetInstanceSect();
  t[key::kSects] = sects.SectsToJson();
  t[key::kUnitValues] = sects.UnitValuesToJson();
  if (progress) t[key::kProgress] = progress->ToJsonText();

  ItemCatalog::GetInstance().WriteSaveEntries(t);
  TaskDefs::GetTaskDefs().WriteTaskStates(t);

  if (!followerIds.empty()) {
    Json indexes = Json::array();
    for (const auto& id : followerIds) indexes.push_back(sects.GetSectNameIndex(id));
    t[key::kFollowers] = Utils::ToJson(indexes);
  }
  Json a = Json::object();
  for (const auto& [k, v] : recordsA) a[k] = v;
  t[key::kRecordsA] = Utils::ToJson(a);
  Json b = Json::object();
  for (const auto& [k, v] : recordsB) b[k] = v;
  t[key::kRecordsB] = Utils::ToJson(b);
  t[key::kEntryRecords] = Utils::ToJson(TextArray(entryRecords));
  Json stock = Json::object();
  for (const auto& [k, v] : exchangeStock) stock[k] = v;
  t[key::kExchangeStock] = Utils::ToJson(stock);
  t[std::string(SaveFile::kCounterKey)] = saveCount;
  Json flags = Json::array();
  for (int f : onceFlags) flags.push_back(f);
  t[key::kOnceFlags] = Utils::ToJson(flags);
  t[key::kTreasureCalls] = treasureCalls;
  Json claims = Json::object();
  for (const auto& [k, list] : claimLists) claims[k] = list;
  t[key::kClaimLists] = Utils::ToJson(claims);

  WriteSkillSlotTexts();
  t[key::kSkillSlotTexts] = Utils::ToJson(TextArray(skillSlotTexts));

  Json taskList = Json::array();
  for (const auto& task : tasks)
    if (task) taskList.push_back(task->ToSaveTable());
  t[key::kTasks] = Utils::ToJson(taskList);

  if (!cities.empty()) {
    Json c = Json::object();
    for (const auto& [k, city] : cities)
      if (city) c[k] = city->CtyInfoToTable();
    t[key::kCities] = Utils::ToJson(c);
  }
  t[key::kStoryStep] = storyStep;
  t[key::kFollowersJoin] = followersJoin ? 1 : 0;
  t[key::kFirstWavePending] = firstWavePending ? 1 : 0;
  t[key::kFlagY] = flagY ? 1 : 0;
  t[key::kFlagZ] = flagZ ? 1 : 0;
  t[key::kNamePoolIndex] = namePoolIndex;
  t[key::kSed] = sed;
  if (hero) t[key::kHero] = Utils::ToJson(hero->ToHashtable(false));
  return t;
}

std::shared_ptr<PlayerData> PlayerData::LoadFromHashtable(const Json& t) {
  auto p = std::make_shared<PlayerData>();
  p->loadedTable = std::make_shared<Json>(t);
  p->resYl = Int(t, key::kResYl, p->resYl);
  p->resSw = Int(t, key::kResSw, p->resSw);
  p->resMc = Int(t, key::kResMc, p->resMc);
  p->resYc = Int(t, key::kResYc, p->resYc);
  p->coins = Int(t, key::kCoins, p->coins);
  p->exchangeCoins = Int(t, key::kExchangeCoins, p->exchangeCoins);
  p->lvSw = Int(t, key::kLvSw, p->lvSw);
  p->lvYl = Int(t, key::kLvYl, p->lvYl);
  p->lvMc = Int(t, key::kLvMc, p->lvMc);
  p->lvYc = Int(t, key::kLvYc, p->lvYc);
  p->lvSkillGainA = Int(t, key::kLvSkillGainA, p->lvSkillGainA);
  p->lvSkillGainB = Int(t, key::kLvSkillGainB, p->lvSkillGainB);
  p->bestA = Int(t, key::kBestA, p->bestA);
  p->bestB = Int(t, key::kBestB, p->bestB);
  p->bestC = Int(t, key::kBestC, p->bestC);
  p->leaderBonusBase = Int(t, key::kLeaderBonusBase, p->leaderBonusBase);
  p->lvTimed = Int(t, key::kLvTimed, p->lvTimed);
  p->treasureTier = Int(t, key::kTreasureTier, p->treasureTier);
  p->bonusB = Int(t, key::kBonusB, p->bonusB);
  p->bonusC = Int(t, key::kBonusC, p->bonusC);
  p->resTimed = Int(t, key::kResTimed, p->resTimed);
  p->bonusA = Int(t, key::kBonusA, p->bonusA);
  p->skillLevelCap = Int(t, key::kSkillLevelCap, p->skillLevelCap);
  p->rankPoints = Int(t, key::kRankPoints, p->rankPoints);
  p->stockDecayLevel = Int(t, key::kStockDecayLevel, p->stockDecayLevel);
  p->rankScore = Int(t, key::kRankScore, p->rankScore);
  p->ownerUserId = Text(t, key::kOwnerUserId, p->ownerUserId);
  p->textA = Text(t, key::kTextA, p->textA);
  p->treasureUsesText = Text(t, key::kTreasureUsesText, p->treasureUsesText);
  p->treasureProgress = Int(t, key::kTreasureProgress, p->treasureProgress);
  p->constB = Int(t, key::kConstB, p->constB);
  p->constC = Int(t, key::kConstC, p->constC);
  p->constD = Int(t, key::kConstD, p->constD);
  p->trackedTaskText = Text(t, key::kTrackedTaskText, p->trackedTaskText);
  p->day = Int(t, key::kDay, p->day);
  p->mhjtStage = Int(t, key::kMhjtStage, p->mhjtStage);
  p->noteR = Text(t, key::kNoteR, p->noteR);
  p->noteS = Text(t, key::kNoteS, p->noteS);
  p->cityStockCap = Int(t, key::kCityStockCap, p->cityStockCap);
  p->saveVersion = Text(t, key::kSaveVersion, p->saveVersion);
  p->dayStamp = Long(t, key::kDayStamp, 0);
  p->minutesPlayed = Int(t, key::kMinutesPlayed, 0);
  p->numTextA = Text(t, key::kNumTextA, p->numTextA);
  p->numTextB = Text(t, key::kNumTextB, p->numTextB);
  // The set-up seeds the run's generators from these: one that is not a whole number
  // must fail the load here, not stop every later start of the game.
  Utils::ParseIntText(p->numTextA);
  Utils::ParseIntText(p->numTextB);
  p->rollBase = Int(t, key::kRollBase, 0);
  p->taskRedFlag = Int(t, key::kTaskRedFlag, 0);

  // What the save holds for the single managers is read here but handed over only once
  // the whole record has loaded: a save that fails further on changes none of them.
  std::shared_ptr<BWItem> catalogTreasure = ItemCatalog::ReadTableB(t);
  std::optional<std::vector<TaskDefs::Entry>> taskStates = TaskDefs::ReadTaskStates(t);

  p->rollExtra = Int(t, key::kRollExtra, 0);
  p->mzww = Int(t, key::kMzww, p->mzww);
  p->mzwwMax = Int(t, key::kMzwwMax, p->mzwwMax);
  p->waveSect = Text(t, key::kWaveSect, "");
  p->waveTime = Int(t, key::kWaveTime, p->waveTime);
  p->mhjtShown = Int(t, key::kMhjtShown, p->mhjtShown);
  p->cityEventTimer = Int(t, key::kCityEventTimer, p->cityEventTimer);
  p->taskQueueIndex = Int(t, key::kTaskQueueIndex, p->taskQueueIndex);
  p->powerTier = Int(t, key::kPowerTier, p->powerTier);
  p->arenaPoints = Int(t, key::kArenaPoints, p->arenaPoints);
  p->clock = Long(t, key::kClock, p->clock);
  p->lastServerTime = Long(t, key::kLastServerTime, p->lastServerTime);
  p->saveCount = Int(t, std::string(SaveFile::kCounterKey).c_str(), 0);
  p->treasureCalls = Int(t, key::kTreasureCalls, 0);
  p->storyStep = Int(t, key::kStoryStep, p->storyStep);
  p->followersJoin = Flag(t, key::kFollowersJoin);
  p->firstWavePending = Flag(t, key::kFirstWavePending);
  p->flagY = Flag(t, key::kFlagY);
  p->flagZ = Flag(t, key::kFlagZ);
  p->namePoolIndex = Int(t, key::kNamePoolIndex, p->namePoolIndex);
  p->sed = Int(t, key::kSed, p->sed);

  if (auto heroTable = Nested(t, key::kHero)) {
    if (!heroTable->is_object()) throw InvalidValueError("saved hero is not a table");
    p->hero = UnitData::LoadUnitFromHashtable(p.get(), *heroTable, false);
  }
  if (p->namePoolIndex == -1) p->namePoolIndex = engine::Random::Global().Next(0, 3);

  SectMgr& sects = SectMgr::GetInstanceSect();
  if (auto slots = Nested(t, key::kSkillSlotTexts)) p->skillSlotTexts = ReadTextArray(*slots);
  if (auto followers = Nested(t, key::kFollowers)) {
    const auto& names = sects.GetSectNames();
    for (int index : ReadIntArray(*followers)) {
      // An index outside the name array names nobody; it is passed over.
      if (index >= 0 && static_cast<size_t>(index) < names.size())
        p->followerIds.push_back(names[static_cast<size_t>(index)]);
    }
  }
  if (auto flags = Nested(t, key::kOnceFlags)) {
    const std::vector<int> values = ReadIntArray(*flags);
    for (size_t i = 0; i < values.size() && i < p->onceFlags.size(); ++i) p->onceFlags[i] = values[i];
  }
  if (auto progress = Nested(t, key::kProgress)) p->progress = ProgressCounters::LoadFromHashtable(*progress);
  std::optional<SectMgr::TextTable> unitValues;
  if (auto values = Nested(t, key::kUnitValues)) unitValues = SectMgr::ReadUnitValuesJson(Utils::ToJson(*values));
  std::optional<SectMgr::TextTable> sectRecords;
  if (auto records = Nested(t, key::kSects)) sectRecords = SectMgr::ReadSectsJson(Utils::ToJson(*records));

  p->BuildSkillSlots(false);

  if (auto stock = Nested(t, key::kExchangeStock)) {
    for (const auto& [k, v] : stock->items()) p->exchangeStock[k] = Utils::ParseIntText(Utils::ToStringOr(v, ""));
  }
  if (auto claims = Nested(t, key::kClaimLists)) {
    for (const auto& [k, v] : claims->items()) p->claimLists[k] = ReadIntArray(v);
  }
  if (auto entries = Nested(t, key::kEntryRecords)) p->entryRecords = ReadTextArray(*entries);
  if (auto cities = Nested(t, key::kCities)) {
    for (const auto& [k, v] : cities->items()) {
      if (auto city = CtyInfo::CtyInfoFromTable(v, k)) p->cities[k] = std::move(city);
    }
  }
  if (auto a = Nested(t, key::kRecordsA)) {
    for (const auto& [k, v] : a->items()) p->recordsA[k] = Utils::ToStringOr(v, "");
  }
  if (auto b = Nested(t, key::kRecordsB)) {
    for (const auto& [k, v] : b->items()) p->recordsB[k] = Utils::ToStringOr(v, "");
  }

  // The task lists are read only after the set-up's validity test; a list that is not
  // JSON fails the load now rather than the set-up then.
  Nested(t, key::kTasks);
  Nested(t, key::kOldTasks);

  // The record is complete: now the managers take their part.
  ItemCatalog::GetInstance().AdoptTreasure(std::move(catalogTreasure));
  if (taskStates) TaskDefs::GetTaskDefs().AdoptTaskStates(std::move(*taskStates));
  if (unitValues) sects.AdoptUnitValues(std::move(*unitValues));
  if (sectRecords) sects.AdoptSects(std::move(*sectRecords));
  return p;
}

void PlayerData::RebuildFromSave() {
  if (!loadedTable) return;
  const Json& t = *loadedTable;
  if (auto list = Nested(t, key::kTasks)) {
    if (list->is_array()) {
      for (const auto& entry : *list)
        if (auto task = Task::FromSaveTable(entry)) tasks.push_back(std::move(task));
    }
  }
  if (auto old = Nested(t, key::kOldTasks)) {
    if (old->is_object()) {
      for (const auto& [k, v] : old->items())
        if (auto task = Task::FromSaveTable(v)) tasks.push_back(std::move(task));
    }
  }
}

std::optional<std::array<std::string, 3>> PlayerData::ReadSaveSummary(const std::string& plainText) {
  constexpr std::string_view kLevelText = "等级 ";
  try {
    const Json t = OutsideJson::Parse(plainText, OutsideJson::kStoredCap);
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
