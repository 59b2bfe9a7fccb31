#pragma once

// One task. List tasks come from the battle NPCs' catalogue, wait in the player's saved
// list for kills, item keys and city actions, and pay their rewards when done; definition
// rows are TaskDefs' fixed goals with a progress and a state. Both share this record.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OnBtnSelectDlg.h"
#include "engine/Ref.h"

namespace game {

class BtlNpc;
class BtlUnit;
class GameCtl;
class UnitData;

// The claim test of a definition row: reached without a goal when it holds.
using CanLQCall = std::function<bool()>;

class Task : public std::enable_shared_from_this<Task> {
 public:
  using Targets = std::map<std::string, int>;

  // ---- Fixed texts ----
  static constexpr std::string_view kCompletionText = "任务完成：";
  static constexpr std::string_view kLineSeparator = "\n";
  // One character (U+3001); the task manager's list marker is the same text.
  static constexpr std::string_view kSummarySeparator = "、";
  static constexpr std::string_view kPairMarker = "|";
  static constexpr char kPartSeparator = '|';
  static constexpr char kRewardSeparator = '+';
  // Ids of main-line tasks end with it.
  static constexpr std::string_view kChainSuffix = "·主线";
  static constexpr std::string_view kFollowUpTipFormat = "新的主线任务：{0}";
  // Reward keys (key '+' amount); 1 to 4 also raise the passive income.
  static constexpr std::string_view kRewardKey1 = "银两";
  static constexpr std::string_view kRewardKey2 = "粮食";
  static constexpr std::string_view kRewardKey3 = "木材";
  static constexpr std::string_view kRewardKey4 = "药材";
  static constexpr std::string_view kRewardKey5 = "体力";
  static constexpr std::string_view kRewardKey6 = "声望";
  // Saved forms: stored data depends on them, never change them.
  static constexpr const char* kKeySaved = "key";
  static constexpr const char* kKeyPerson = "person";
  static constexpr const char* kKeyUnitTargets = "units";
  static constexpr const char* kKeySecondTable = "table2";
  static constexpr const char* kKeyKeyTargets = "keys";
  static constexpr const char* kKeyVariant = "variant";
  static constexpr std::string_view kStateFormat = "{0}_{1}_{2}";
  static constexpr char kStateSeparator = '_';

  // A reward text's key and amount; a text without '+' or a number is a data error
  // (InvalidValueError).
  static std::pair<std::string, int> ParseRewardText(const std::string& text);

  // ---- Fields ----
  std::string id;
  // 0 offered, 1 restored from the save; the task panels toggle 1 and 2.
  int mode = 0;
  std::string objectiveText;
  // The place key that binds battle progress; empty: any place.
  std::string kind;
  std::string targetText;
  std::string targetSect;
  CanLQCall claimTest;
  std::string filterText;
  int itemType = 0;
  bool isDefinition = true;
  int goal = 0;
  int progress = 0;
  int state = 0;  // definition rows: 0 open, 1 reached
  int groupFlag = 0;
  bool homeFlag = false;
  // Each "key+amount".
  std::vector<std::string> rewardTexts;
  // The enemy groups (sects) the task is about.
  std::vector<std::string> groupList;
  // Unit id -> kills still needed; absent is not the same as empty.
  std::optional<Targets> unitTargets;
  // Kept with the save, not read here.
  std::optional<Targets> secondTable;
  // Item or action key -> amount still needed.
  std::optional<Targets> keyTargets;
  std::string desc;
  int requiredLevel = 1;
  int requiredTier = 0;
  std::string giverImage;
  std::string personId;
  std::string savedKey;
  int variant = 0;
  int requiredFavour = 0;
  std::string rewardSummary;

  // A fresh record: definition flag on, required level 1, all else empty.
  static std::shared_ptr<Task> CreateTask();

  int GetCounter1() const { return counter1_; }
  int GetCounter2() const { return counter2_; }
  int GetCounter3() const { return counter3_; }
  void SetCounter1(int v) { counter1_ = v; }
  void SetCounter2(int v) { counter2_ = v; }
  void SetCounter3(int v) { counter3_ = v; }
  void ResetTaskCounters() { counter1_ = counter2_ = counter3_ = 0; }
  BtlNpc* GetNpc() const { return npc_.Get(); }
  void SetNpc(BtlNpc* npc);
  // An accepted offer: its giver leaves the map.
  void SendGiverOff();
  BtlUnit* GetBtlUnit() const { return btlUnit_.Get(); }
  void SetBtlUnit(BtlUnit* unit);
  void SetGiverImage(const std::string& image) { giverImage = image; }
  bool IsSpareFlagSet() const { return spareFlag_; }
  void SetSpareFlag(bool v) { spareFlag_ = v; }

  // ---- Progress ----
  // One kill (or amount of kills) of the unit; returns what the next task may still take.
  int AddTaskProgressForUnit(GameCtl* ctl, const UnitData* unit, int amount);
  // Returns the part of the amount this task did not need.
  int ConsumeKeyCount(GameCtl* ctl, const std::string& key, int amount);
  // "unit|count" (or a bare unit id, count 1) per text.
  void SetUnitTargets(const std::vector<std::string>& texts);
  // "key|count" per text.
  void SetKeyTargets(const std::vector<std::string>& texts);
  // Completes the task once its target tables are used up.
  void CheckTaskDone(GameCtl* ctl);
  // A counter that ran out while completion was switched off; the next check completes it.
  bool IsCompletionPending() const { return completionPending_; }

  // ---- Completion and rewards ----
  // Tip, reward, removal from the list, and the follow-up of a main-line task. Nothing
  // while the task manager's completion switch is off.
  void Complete(GameCtl* ctl, OnBtnSelectDlg callback);
  void ApplyTaskReward(GameCtl* ctl);
  // Pays, then returns a line separator before each reward text.
  std::string GrantRewardWithText(GameCtl* ctl);
  static std::shared_ptr<Task> StartFollowUpTask(GameCtl* ctl);
  // Each reward text followed by a line separator.
  std::string GetRewardText() const;
  // The reward texts joined by the summary separator; made once.
  const std::string& GetRewardSummary();

  // ---- Saved forms ----
  nlohmann::ordered_json ToSaveTable() const;
  // Rebuilds the task through the NPC catalogue; null for a value that is no table or a
  // table without a saved key.
  static std::shared_ptr<Task> FromSaveTable(const nlohmann::ordered_json& table);
  // Definition rows: "index_progress_state".
  std::string ToStateText() const;
  // Null unless it is three whole numbers, an index of a definition id and a state 0 or 1.
  static std::shared_ptr<Task> FromStateText(const std::string& text);

  // Day step and spare hooks; they do nothing.
  void TaskHookA(GameCtl* /*ctl*/) {}
  void TaskHookB(GameCtl* /*ctl*/) {}

 private:
  // Returns the amount left for the next task, or the amount when the table takes none.
  int ConsumeTarget(GameCtl* ctl, std::optional<Targets>& table, const std::string& key, int amount);
  void OnCounterSpent(GameCtl* ctl);

  int counter1_ = 0;
  int counter2_ = 0;
  int counter3_ = 0;
  bool spareFlag_ = false;
  bool completionPending_ = false;
  engine::Ref<BtlNpc> npc_;
  engine::Ref<BtlUnit> btlUnit_;
};

}  // namespace game
