#pragma once

// The record of the second mode's run. It has no single save text: each value lives in its
// own entry of the settings store, written when it changes (the setters) or at the next
// flush (changed units, the unit list, the play time, the team's table and bag lists),
// and read back when the run team is first asked for. One instance for the process;
// main-mode code reads it too.
//
//   auto team = RunState::GetInstanceRun().BindGameCtl2(ctl2);   // loads the run once
//   RunState::GetInstanceRun().changedUnits.insert(unit);        // a panel changed a unit
//   RunState::GetInstanceRun().FlushPendingPrefs();              // when the panel acts
//
// Every entry this record owns is listed in RunEntryKeys(); a restart of the mode deletes
// exactly those (ClearRunEntries), never the main mode's saves or settings.
//
// What reads and writes the team, its units, bag lists and special items (data records) is
// defined with the records, in data/RunStateTeam.cpp; the rest here (core/RunState.cpp).

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace game {

class GameCtl2;
class ItemData;
class Team;
class UnitData;

class RunState {
 public:
  // ---- Settings-store keys (stored on players' devices: never change them) ----
  static constexpr std::string_view kTeamKey = "run_team";
  // The bag lists of the run team: carried, spare and other items, consumables and books.
  static constexpr std::string_view kBagCarriedKey = "run_bag_carried";
  static constexpr std::string_view kBagSpareKey = "run_bag_spare";
  static constexpr std::string_view kBagOtherKey = "run_bag_other";
  static constexpr std::string_view kBagConsumablesKey = "run_bag_consumables";
  static constexpr std::string_view kBagBooksKey = "run_bag_books";
  static constexpr std::string_view kUnitListKey = "run_members";
  // A unit's own entry is this prefix followed by its id, so that no unit id can land on
  // a key of the main mode or another run entry (no fixed key starts with it).
  static constexpr std::string_view kUnitKeyPrefix = "run_unit_";
  static constexpr std::string_view kBaoShiKey = "run_baoshi";
  static constexpr std::string_view kTravelKey = "run_travel_confirm";
  static constexpr std::string_view kAutoBattleKey = "run_auto_battle";
  static constexpr std::string_view kTTTLevelKey = "run_ttt_level";
  static constexpr std::string_view kBestTTTKey = "run_ttt_best";
  static constexpr std::string_view kSoundKey = "run_sound";
  static constexpr std::string_view kEquipSwitchKey = "run_equip_switch";
  static constexpr std::string_view kPlayTimeKey = "run_play_time";
  static constexpr std::string_view kZhouMuKey = "run_zhoumu";
  static constexpr std::string_view kSpecialCountKey = "run_special_count";
  static constexpr std::string_view kSpecialItemCountKey = kSpecialCountKey;
  static constexpr std::string_view kSpecialSerialKey = "run_special_serial";
  static constexpr std::string_view kTTTStageKey = "run_ttt_stage";
  static constexpr std::string_view kTTTDailyKey = "run_ttt_daily";
  static constexpr std::string_view kTTTDayKey = "run_ttt_day";
  static constexpr std::string_view kRewardReadyKey = "run_reward_ready";
  static constexpr std::string_view kPauseClockKey = "run_pause_clock";
  static constexpr std::string_view kTeamResetKey = "run_team_reset";
  static constexpr std::string_view kMarkedTeamsKey = "run_marked_teams";
  // Special items are keyed by this prefix and their serial (prefsKey).
  static constexpr std::string_view kSpecialItemPrefix = "run_item_";

  // ---- Fixed texts ----
  static constexpr std::string_view kUnitYes = "1";
  static constexpr std::string_view kUnitNo = "0";
  static constexpr char kUnitSeparator = '_';
  static constexpr char kUnitEnd = '|';
  // No level stored: the trial is closed until an entry is paid (a level above 0 is an
  // open run). The best level starts at the first level, so the level entry never comes
  // free.
  static constexpr std::string_view kDefaultTTTLevel = "0";
  static constexpr std::string_view kDefaultBestTTT = "1";
  static constexpr std::string_view kDefaultTTTDaily = "0";
  static constexpr std::string_view kDefaultZhouMu = "0";
  // The gem maximum, held as a text.
  static constexpr std::string_view kBaoShiMaxText = "99999";

  static RunState& GetInstanceRun();
  // A fresh empty record in place of the live one (tests, and after a restart).
  static void ResetInstance();

  // Keeps the controller and returns the run team, loading the run first when there is
  // no team yet.
  std::shared_ptr<Team> BindGameCtl2(GameCtl2* ctl);
  // The run team, loading the run when there is none yet.
  std::shared_ptr<Team> GetTeam();
  bool IsLoaded() const { return team != nullptr; }

  int GetZhouMu() const;
  int GetBaoShi() const;
  // Adds the amount (may be negative) up to the maximum; a count already above it is
  // brought down to it. Stores the count, posts Status_BaoShi, returns the count.
  int AddBaoShi(int amount);

  // With the flag set: powerText becomes the run team's summed scaled power.
  void RefreshTeamPower(bool flag);
  std::string powerText = "0";

  void SetTTTLevel(const std::string& level);
  std::string GetBestTTTLevel() const;
  void SetAutoBattle(bool on);
  // The mode's stored sound switch (on when missing).
  static bool GetSoundSwitch();
  // The mode's settings panel: stores the switch and hands it to the Android bridge.
  static void SetSoundSwitch(bool on);

  int GetSpecialItemCount() const;
  // Keys the item with the next serial, stores its entry, counts it and adds it to
  // changedItems.
  void RegisterSpecialItem(const std::shared_ptr<ItemData>& item);
  void DecSpecialItemCount();
  // A special item's key: the prefix followed by its serial (digits only).
  static bool IsSpecialItemKey(std::string_view text);
  // A bag saves a special item as its key alone; the item itself (id, the bag's
  // separator, count) is stored under that key. Written when the item is registered and
  // again whenever a bag writes it.
  static void StoreSpecialItem(const ItemData& item);
  // The stored entry of a special item's key; empty when there is none.
  static std::string GetSpecialItemEntry(std::string_view key);

  // Play time, changed units, the unit list when dirty, then the team's table and bag lists.
  void FlushPendingPrefs();
  void SaveUnitPref(UnitData& unit);
  void SaveUnitPref(const std::shared_ptr<UnitData>& unit);
  void StorePlayTime();
  // One fixed step of the mode's controller.
  void AddPlayTime(float seconds) { playTime += seconds; }

  // ---- Tower trial and timed values (each setter writes at once) ----
  std::optional<std::string> GetTTTStagePref() const;
  void SetTTTStagePref(const std::string& stage);
  std::string GetTTTDailyPref() const;
  void SetTTTDailyPref(const std::string& value);
  std::optional<std::string> GetTTTDayPref() const;
  void SetTTTDayPref(const std::string& day);
  // The advertisement reward's ready time in Unix seconds (the server clock's unit);
  // 0 when none is stored or the stored text is not a number.
  int64_t GetRewardReadyTicks() const;
  void SetRewardReadyTicks(int64_t readyUnixSeconds);
  void StorePauseClock(int64_t seconds);
  void SetTeamResetFlag(int value);
  std::vector<std::string> GetMarkedTeamList();

  // The store key of a unit's own entry.
  static std::string UnitKey(std::string_view unitId);
  // Deletes every entry of the run (the fixed keys, each unit's entry of the stored unit
  // list and of the live team, and the special items' keys) and drops the live record.
  // Nothing else in the store is touched.
  static void ClearRunEntries();
  // The fixed keys of the run's entries.
  static std::vector<std::string_view> RunEntryKeys();

  // ---- Fields ----
  std::shared_ptr<Team> team;
  engine::Ref<GameCtl2> gameCtl2;
  std::string baoShi = "0";
  int travelConfirm = 0;
  bool autoBattle = true;
  std::string tttLevel{kDefaultTTTLevel};
  float playTime = 0.0f;
  std::string zhouMu{kDefaultZhouMu};
  std::set<std::shared_ptr<UnitData>> changedUnits;
  std::set<std::shared_ptr<ItemData>> changedItems;
  bool unitListDirty = false;
  std::vector<std::string> markedTeams;
  bool markedTeamsLoaded = false;
  // The equipment items' switch read at load (nothing else reads it yet).
  bool equipSwitch = false;

  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;
  ~RunState();

 private:
  struct ListedUnit {
    std::string id;
    std::string flag;
  };
  // The stored unit list read apart ("id_flag|" parts; empty parts are passed over). Unit
  // ids may hold underscores themselves: the flag is the text after the last one.
  static std::vector<ListedUnit> ReadUnitList(const std::string& unitList);

  RunState();
  void Load();
  static std::string DeriveZhouMu(float playTime);
  // ---- The team half (data/RunStateTeam.cpp): the team, its units, its bag lists ----
  // The stored team table, or a new team led by a fresh first member when there is none;
  // then the bag lists and the listed units.
  void LoadTeam(const std::string& teamText);
  void LoadUnits(const std::string& unitList);
  void PostTeamValues();
  // Deletes the entry of every member of the live team.
  void DeleteTeamUnitEntries() const;
};

}  // namespace game
