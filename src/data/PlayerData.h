#pragma once

// The player's record for one run: resources with their storage levels and caps,
// currencies, rank points, time counters, the hero, and the lists and tables other
// subsystems keep in it. One live record per run, main thread only.
//
// Texts that the record describes as "none" are held as the empty string.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/GoalRowIds.h"
#include "engine/Ref.h"

namespace game {

class GameCtl;
class UnitData;
class ProgressCounters;
class SkillSlotData;
class Task;
class Skill;
class CtyInfo;

// A RefTarget so that the bags and weapons of its units hold it by engine::Ref.
class PlayerData : public engine::RefTarget {
 public:
  // ---- Fixed texts shared with other subsystems ----
  // The definition rows fed by spending resYl and coins.
  static constexpr std::string_view kSpendYlTaskKey = GoalRowIds::kIds[19];
  static constexpr std::string_view kSpendCoinsTaskKey = GoalRowIds::kIds[20];
  // The definition rows whose claim tests read the standing, tried when it changes.
  static constexpr std::string_view kLeaderTaskKeyA = GoalRowIds::kIds[7];
  static constexpr std::string_view kLeaderTaskKeyB = GoalRowIds::kIds[14];
  // State texts of the state records ("state|value"): a reached (claimable) record of
  // equal value never overwrites a stored one unless that one is locked.
  static constexpr std::string_view kRecordStateReached = "1";
  static constexpr std::string_view kRecordStateLocked = "0";
  // Entry records in this state no longer count as active.
  static constexpr std::string_view kEntryStateFinished = "2";
  // A build whose version marker is this one refuses saves of an older version number.
  static constexpr std::string_view kStrictVersionMarker = "sect";
  static constexpr int kRankMax = 30;
  static constexpr int kOnceFlagCount = 5;

  // ---- Resources, levels and counters ----
  int resYl = 1000;
  int resSw = 1000;
  int resMc = 1000;
  int resYc = 1000;
  int coins = 0;
  int exchangeCoins = 0;
  int lvYl = 0;
  int lvSw = 0;
  int lvMc = 0;
  int lvYc = 0;
  int lvTimed = 1;
  int lvSkillGainA = 1;
  int lvSkillGainB = 1;
  int bestA = 0;
  int bestB = 0;
  int bestC = 0;
  int resTimed = 0;
  int bonusA = 1;
  int skillLevelCap = 20;
  int constB = 8;
  int constC = 9;
  int constD = 6;
  int treasureTier = 1;
  int bonusB = 3;
  int bonusC = 8;
  int stockDecayLevel = 1;
  int powerTier = 1;
  int arenaPoints = 0;
  int treasureProgress = 0;
  int cityStockCap = 15;
  int leaderBonusBase = 0;
  int rankPoints = 0;
  int rankStep = 600;  // never changed, not saved
  int sed = 60;
  int rankScore = 100;
  int storyStep = 0;
  int day = 0;
  int saveCount = 0;
  int64_t clock = 0;
  int64_t lastServerTime = 0;
  int64_t dayStamp = 0;
  int minutesPlayed = 0;
  int secondsCarry = 0;
  int stockSeconds = 0;
  int mzww = 0;
  int mzwwMax = 200;
  std::string numTextA = "0";
  std::string numTextB = "0";
  int treasureCalls = 0;
  std::string treasureUsesText = "3_0";
  int taskRedFlag = 0;
  int mhjtStage = 0;
  int mhjtShown = 1;
  // The floor challenge's accepted buff: 1 + its index among the floor's offers (MHJT_XT),
  // 0 for none, and the offer's own text, since the offers themselves are not kept; the
  // next floor's battle takes it.
  int mhjtXtValue = 0;
  std::string mhjtXtBuff;
  bool firstWavePending = true;
  // Points won from ranked rivals.
  int rivalScore = 0;
  std::string waveSect;
  int waveTime = 0;
  // The approaching wave the save writes in place of the two above: its attacker and its
  // countdown, or none. The wave manager sets the look-up when it is made.
  struct SavedWave {
    std::string sect;
    int countdown = 0;
  };
  static inline std::optional<SavedWave> (*approachingWave)() = nullptr;
  // The defence battle's wave (not saved: the save keeps the approaching wave only).
  std::string defenceWaveSect;
  int defenceWaveTime = 0;
  int taskQueueIndex = 0;
  int cityEventTimer = 96;
  bool followersJoin = true;
  // A follower about to desert: "unitKey|placeName"; empty when none. Not in the save
  // table yet.
  std::string deserterText;
  // The key of the unit whose skills the player observes in battle; empty when none.
  std::string observedUnitKey;
  int namePoolIndex = -1;
  int rollBase = 0;
  int rollExtra = 0;
  // The located entry record: "key|city"; empty when none.
  std::string trackedTaskText;
  std::string saveVersion;  // the build's version text at creation
  std::string ownerUserId;
  std::string noteR;
  std::string noteS;
  std::string textA = "0";
  bool flagY = false;
  bool flagZ = false;

  // ---- Objects ----
  std::shared_ptr<UnitData> hero;
  std::shared_ptr<ProgressCounters> progress;
  engine::Ref<GameCtl> gameCtl;                         // not saved
  std::shared_ptr<nlohmann::ordered_json> loadedTable;  // the save table it was built from

  // ---- Lists and tables ----
  std::vector<std::string> entryRecords;  // EntryRecordText texts
  std::map<std::string, std::string> recordsA;
  std::map<std::string, std::string> recordsB;
  std::map<std::string, std::shared_ptr<CtyInfo>> cities;
  std::vector<std::string> followerIds;
  // The player's roster entries: an id, or an id followed by '|' and further parts.
  std::vector<std::string> teamIds;
  std::vector<std::string> skillSlotTexts;
  std::vector<std::shared_ptr<SkillSlotData>> skillSlots;
  std::vector<std::shared_ptr<Task>> tasks;
  std::map<std::string, int> exchangeStock;
  std::map<std::string, std::vector<int>> claimLists;
  std::array<int, kOnceFlagCount> onceFlags{};

  PlayerData();
  ~PlayerData();
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  // ---- Caps (from the current level, never stored) ----
  int GetResource1Cap() const { return lvYl * 1000 + 5000; }
  int GetResource2Cap() const { return lvSw * 1000 + 5000; }
  int GetResource3Cap() const { return lvMc * 1000 + 5000; }
  int GetResource4Cap() const { return lvYc * 1000 + 5000; }
  int GetResource5Cap() const { return lvTimed * 500 + 500; }

  // ---- Capped adders: return the value after the call; post Zs_Update unless a
  // non-forced gain finds the value already at its cap ----
  int AddStoredInt1Capped(int amount, bool force, bool countSpending = false);
  int AddStoredInt2Capped(int amount, bool force);
  int AddStoredInt3Capped(int amount, bool force);
  int AddStoredInt4Capped(int amount, bool force);
  int AddStoredInt17Capped(int amount, bool force);

  // ---- Resources by key (ResourceKeys: costs and payouts name them) ----
  static bool IsResourceKey(std::string_view key);
  // What is held of the key's resource; 0 for a key that names none.
  int GetResource(std::string_view key) const;
  // Adds through the key's capped adder, cap check off; false (nothing added) for a key
  // that names no resource.
  bool AddResource(std::string_view key, int amount);
  // The key names a resource and at least need of it is held.
  bool CanPay(std::string_view key, int need) const;
  // Takes need of the key's resource when CanPay; false, and nothing taken, otherwise.
  bool Pay(std::string_view key, int need);

  // ---- Plain adders ----
  int AddResourceO(int amount);  // lvYl, posts
  int AddResourceP(int amount);  // lvSw, posts
  int AddResourceQ(int amount);  // lvMc, posts
  int AddResourceR(int amount);  // lvYc, posts
  int AddResourceS(int amount);  // lvTimed, posts
  int AddResourceT(int amount);  // lvSkillGainA, posts
  int AddResourceU(int amount);  // lvSkillGainB, posts
  int AddStoredInt5Logged(int amount, bool countSpending = false);
  int AddStoredInt6(int amount) { return exchangeCoins += amount; }
  int AddStoredIntZ(int amount) { return bonusA += amount; }
  int AddStoredIntA(int amount) { return skillLevelCap += amount; }
  int AddStoredInt23(int amount) { return treasureTier += amount; }
  int AddStoredIntF(int amount) { return bonusB += amount; }
  int AddStoredIntG(int amount) { return bonusC += amount; }
  int AddStoredIntH(int amount) { return stockDecayLevel += amount; }
  int AddStoredIntI(int amount) { return powerTier += amount; }
  int AddStoredIntJ(int amount) { return arenaPoints += amount; }
  int AddStoredCount(int amount) { return sed += amount; }
  void AddStoredIntNotify(int amount);
  int AddToNumberText(int amount);
  int AddToNumberText2(int amount);

  // ---- Holdings upgrades (PlayerDataUpgrades.cpp; the resource panel sells them) ----
  enum class Upgrade { StorageSw, StorageYl, StorageMc, StorageYc, Zs, Sf, Yst };
  int GetUpgradeLevel(Upgrade upgrade) const;
  // The price at the current level, paid in full from each resource of UpgradePayers.
  int GetUpgradeCost(Upgrade upgrade) const;
  // The resources (ResourceKeys) an upgrade is paid from, in the order they are checked.
  static std::span<const std::string_view> UpgradePayers(Upgrade upgrade);
  // The first payer below the cost, with nothing paid; else none, after the cost was taken
  // from every payer (cap ignored, YL counted as spending) and the level raised by 1.
  std::optional<std::string_view> BuyUpgrade(Upgrade upgrade);
  // The GX the YST level adds each minute: (int)((hero's sect rank × 0.25 + 1) × level).
  int GetTimedGainPerMinute() const;

  // ---- Raise-only records ----
  void RaiseRecord14(int value);
  void RaiseRecord15(int value);
  void RaiseRecord16(int value);

  // ---- Getters ----
  int GetStoredInt1() const { return resYl; }
  int GetStoredInt2() const { return resSw; }
  int GetStoredInt3() const { return resMc; }
  int GetStoredInt4() const { return resYc; }
  int GetStoredInt5() const { return coins; }
  int GetStoredInt6() const { return exchangeCoins; }
  int GetStoredInt7() const { return lvYl; }
  int GetStoredInt8() const { return lvSw; }
  int GetStoredInt9() const { return lvMc; }
  int GetStoredInt10() const { return lvYc; }
  int GetStoredInt11() const { return lvTimed; }
  int GetStoredInt12() const { return lvSkillGainA; }
  int GetStoredInt13() const { return lvSkillGainB; }
  int GetStoredInt14() const { return bestA; }
  int GetStoredInt15() const { return bestB; }
  int GetStoredInt16() const { return bestC; }
  int GetStoredInt17() const { return resTimed; }
  int GetStoredInt19() const { return skillLevelCap; }
  int GetStoredInt23() const { return treasureTier; }
  int GetStoredInt24() const { return bonusB; }
  int GetStoredInt25() const { return bonusC; }
  int GetStoredInt26() const { return stockDecayLevel; }
  int GetStoredInt27() const { return powerTier; }
  int GetStoredInt28() const { return arenaPoints; }
  int GetStoredInt29() const { return treasureProgress; }
  int GetRankPoints() const { return rankPoints; }
  int GetRankStep() const { return rankStep; }
  // numTextA and numTextB as whole numbers (0 for a text that is not one).
  int GetNumberText77() const;
  int GetNumberText78() const;
  const std::shared_ptr<UnitData>& GetHero() const { return hero; }
  void SetHero(std::shared_ptr<UnitData> unit) { hero = std::move(unit); }
  // One step of the world time.
  void IncrementCounter() { ++day; }

  // ---- Derived values ----
  int GetLevelCost() const { return (powerTier - 1) * (powerTier + 8); }
  int GetRankFromPoints() const;
  std::string GetRankProgressText() const;
  std::string GetPercentText() const;
  int GetBaseWithLeaderValue() const;
  int GetLimitFromLeader() const;
  int GetTierThreshold() const;

  // ---- Bought levels of ZY arts ----
  // Pays Skill::GetZyLevelPrice of the learning currency, raises the art to the start of
  // its next level and gives one level's gains to the hero; false, and nothing changes,
  // when the currency is short or the art is not a ZY art below its top level.
  bool BuyZySkillLevel(Skill& skill);

  // ---- Other counters ----
  int AddCounterCapped(int amount);
  int RaiseCounterLimit(int amount);
  int AddRankPoints(int amount);
  int AddStoredIntLimited(int amount);
  bool CheckValid();

  // ---- Entry records ("key|state|level[|note]") ----
  int GetEntryCount(std::string_view key) const;
  int GetEntryLevel(std::string_view key) const;
  // The levels of every entry record added up.
  int SumEntryLevels() const;
  std::string GetEntryText(std::string_view key) const;
  void SetEntryCount(std::string_view key, int number);
  void SetEntryNote(std::string_view key, std::string_view note);
  int CountActiveEntries() const;
  // The located record's price: 3000 at level 0 (or below), else 2000 / level + 500.
  static int GetLocateCost(int level);
  // What defeating and finishing a record's person hand over: 3000 / n + 200 and
  // 6000 / n + 300 with n = level + 1 (200 and 300 for n = 0).
  static int GetEntryDefeatReward(int level);
  static int GetEntryFinishReward(int level);
  // Pays the price from YL (counted as spending) and makes key|city the located record;
  // false, with nothing paid or tracked, when YL is below the price.
  bool PayLocate(std::string_view key, std::string_view city, int cost);

  // ---- State records ----
  bool SetRecordIfNewer(const std::string& key, const std::string& record);
  bool SetRecordIfNewer2(const std::string& key, const std::string& record);

  // ---- Skill slots and flags ----
  void BuildSkillSlots(bool newGame);
  // Rewrites skillSlotTexts from the slots (part of saving).
  void WriteSkillSlotTexts();
  void SetFlagInArray(int i);
  bool IsFlagSet(int i) const;

  // ---- New game ----
  void StartNewGame(GameCtl* controller);

  // ---- Save table (PlayerDataSave.cpp) ----
  // An entry of the save table that holds one member as it stands. The writer puts the
  // plain entries in groups between the others (place), in table order within a group;
  // the wave entries come from the wave manager's wave, not the member. An absent key
  // loads as the member's initial value, or as zero (0, "" or false) where absentIsZero.
  // A flag is written 1 or 0 and loads true only for 1.
  struct PlainSaveField {
    enum class Place { kFirst, kWave, kAfterWave, kAfterDigest, kCounter, kAfterFlags, kLast };
    using Member =
        std::variant<int PlayerData::*, int64_t PlayerData::*, std::string PlayerData::*, bool PlayerData::*>;
    const char* key;
    Member member;
    Place place;
    bool absentIsZero;
  };
  static std::span<const PlainSaveField> PlainSaveFields();
  // The table of the live record: its entries in the writer's order, with the item
  // catalogue's and the task definitions' own entries.
  nlohmann::ordered_json ToSaveHashtable();
  // A new record from a save table; absent entries keep the new record's values (or
  // zero, see PlainSaveField). Hands the table to the item catalogue, the task
  // definitions and the sect manager. A present entry of the wrong form throws
  // SaveEntryError (an InvalidValueError naming the entry); the caller keeps what it had.
  // With live false the record is detached (a rival's): no manager takes its part.
  static std::shared_ptr<PlayerData> LoadFromHashtable(const nlohmann::ordered_json& table, bool live = true);
  // The same, keeping the given table as loadedTable instead of a copy of it.
  static std::shared_ptr<PlayerData> LoadFromSharedTable(std::shared_ptr<nlohmann::ordered_json> table,
                                                         bool live = true);
  // Replaces tasks by those of loadedTable (after the controller's validity test).
  void RebuildFromSave();
  // Picture name, level text and name of the hero of a plain save text, for the save-slot
  // list; none when the save has no hero (or is not a save).
  static std::optional<std::array<std::string, 3>> ReadSaveSummary(const std::string& plainText);

  // ---- Upkeep (PlayerDataUpkeep.cpp) ----
  // Real time: clock, task ticks, game minutes and the city stock decay.
  void AdvanceTime(int seconds, bool showTips);
  void TickMinutes(int seconds, bool showTips);
  void TickCityStock(int seconds);
  // The period of the city stock decay, in seconds (not positive: no decay).
  int StockDecayPeriod() const;
  // The controller's once-a-second hook; it does nothing.
  void DoNothing() {}

 private:
  int AddCapped(int& field, int cap, int amount, bool force, bool countsSilverSpent);
  int AddPosting(int& field, int amount);
  void ShowTip(const std::string& text, bool keepOpen) const;
  UnitData* PlayerUnit() const;
  std::vector<std::string>::iterator FindEntry(std::string_view key);
  std::vector<std::string>::const_iterator FindEntry(std::string_view key) const;
  void MarkEntriesChanged() const;
};

}  // namespace game
