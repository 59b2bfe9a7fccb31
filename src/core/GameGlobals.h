#pragma once

// Process-wide flags and fixed tables shared by the controllers and the battle.
// None of it is saved: every process starts from the initial values below.

#include <array>
#include <string>
#include <string_view>

#include "core/MsgCenter.h"

namespace game {

// The kind of battle under way.
enum class BattleType : int {
  Normal = 0,
  TiaoZhan = 1,
  DanTiao = 2,
  Normal_MenPai = 3,
  TTT = 4,
};

// The transport chosen for travel on the map.
enum class YunshuType : int {
  None = 0,
  Chuan = 1,
  MaChe = 2,
};

struct GameGlobals {
  // A story step of the current city is running.
  static inline bool storyRunning = false;
  // One particular plot scene runs; some second-mode buttons answer with a tip.
  static inline bool sceneBusy = false;
  // Reset to Normal at the end of every battle.
  static inline BattleType battleType = BattleType::Normal;
  // The last of Action_PreBattle / Action_PreTempBattle / Action_PreSingleBattle posted;
  // MsgCenter::Post stores it.
  static inline MsgCenter::Type pendingBattleKind = MsgCenter::Type::None;
  // Taps on the map's cities wait; a sect's menu lifts it.
  static inline bool cityClickLock = false;
  // The deploy panel checks the player's units before a battle while set.
  static inline bool deployCheck = true;
  static inline YunshuType yunshuType = YunshuType::None;
  // While set, skill experience per use is 3 times its base instead of 1.4 times.
  static inline bool tripleGain = false;
  // The stronghold's guards may be passed by watching an advertisement.
  static inline bool adOffered = false;
  // The build's channel is one of the listed stores' (the login screen sets it).
  static inline bool listedChannel = false;
  // Battle NPCs may be special ones (3 in 10 give a random errand); no rule turns it on.
  static inline bool specialNpcsAllowed = false;
  // The reward track offers its upgrade by rewarded advertisement.
  static inline bool treasureUpgradeOn = true;
  // The profile line shows the player's id.
  static inline bool profileIdShown = true;
  // Build version: a number and a marker joined by an underscore.
  static constexpr std::string_view kBuildVersion = "100_sect";
  static inline std::string versionText{kBuildVersion};

  // Other names some subsystems use for the same flags: one flag, never two copies.
  static inline bool& storySceneActive = storyRunning;
  static inline bool& plotLock = sceneBusy;
  static inline bool& healAllowed = deployCheck;
  static inline YunshuType& transport = yunshuType;

  // Skill draw pools of generated battle units. Each entry is "name_level", the form
  // UnitData::LearnSkillsFromList takes. Constant data: safe to read at any time.
  static const std::array<std::string_view, 78> drawPoolA;
  static const std::array<std::string_view, 42> drawPoolB;

  // Display form of a unit id: the two-character prefix is dropped; the second mode's
  // first member id maps to its fixed name; anything else comes back unchanged.
  static std::string StripNamePrefix(const std::string& id);
  // The name a screen shows for a unit: its display name, or the display form of its id when
  // it has none. Takes any unit record with a unitLabel and a unitId (UnitData).
  template <class Unit>
  static std::string ShownName(const Unit& unit) {
    return ShownName(unit.unitLabel, unit.unitId);
  }
  static std::string ShownName(const std::string& label, const std::string& id);
  // The skill name of a pool entry (the text before its first '_'), for callers that
  // give the drawn skill a level of their own.
  static std::string_view PoolEntryName(std::string_view entry);

  // Back to the initial values (tests, a fresh run).
  static void ResetFlags();
};

}  // namespace game
