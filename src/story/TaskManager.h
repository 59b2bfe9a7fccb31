#pragma once

// The task list of the run: accepting and dropping tasks, feeding them progress from
// battles and city actions, the main chain, the ids the battle NPCs offer, and the
// passive income of four resources that the hero's tier and the reached definition rows
// raise. It saves nothing itself: the list and the chain position live in PlayerData.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingleManager.h"
#include "core/TaskCardOffer.h"
#include "engine/Random.h"
#include "story/TaskDefs.h"

namespace game {

class BtlCtl;
class BtlInfo;
class GameCtl;
class Task;
class UnitData;

class TaskManager : public SingleManager<TaskManager> {
 public:
  static constexpr int kIdCount = 36;
  static constexpr int kChainLength = 25;
  // Saved tasks name their id by position here: only append, never move a row. Five are
  // definition rows too; the 33rd repeats the 24th, so a saved key never reads 32.
  static constexpr std::array<std::string_view, kIdCount> kIds = {"回山复命·主线",
                                                                  "初入江湖·主线",
                                                                  "拜访故交·主线",
                                                                  "夜探古宅·主线",
                                                                  "护送镖车·主线",
                                                                  "追查真凶·主线",
                                                                  "回禀掌门·主线",
                                                                  "送信",
                                                                  "寻药",
                                                                  "剿灭山贼·主线",
                                                                  "智取连环寨·主线",
                                                                  "深入敌营·主线",
                                                                  "火烧粮仓·主线",
                                                                  "解救人质·主线",
                                                                  "决战魔教·主线",
                                                                  "平定边关·主线",
                                                                  "华山论剑·主线",
                                                                  "广结善缘·主线",
                                                                  "闭关修炼·主线",
                                                                  "门派大比·主线",
                                                                  "巡山",
                                                                  TaskDefs::kIds[1],
                                                                  "收集兽皮",
                                                                  TaskDefs::kIds[3],
                                                                  "押送粮草",
                                                                  "清剿水寇",
                                                                  "探查敌情",
                                                                  TaskDefs::kIds[7],
                                                                  TaskDefs::kIds[8],
                                                                  "护卫商旅",
                                                                  "讨伐叛徒",
                                                                  TaskDefs::kIds[12],
                                                                  TaskDefs::kIds[3],
                                                                  "守卫城池",
                                                                  "江湖传闻",
                                                                  "酒肆奇遇"};
  // Main-line tasks end with this; the follow-up of a completed one carries the home flag.
  static constexpr std::string_view kFollowUpId = kIds[0];
  // Words of a battle person's liking and the catalogue ids they lead to.
  static constexpr std::array<std::string_view, 5> kWords = {"美酒", "佳酿", "宝剑", "古籍", "其他"};
  static constexpr std::array<std::string_view, 4> kWordIds = {"寻酒", "寻剑", "寻书", "杂务"};
  static constexpr std::string_view kListMarker = "、";
  static constexpr std::string_view kIncomeTipFormat = "门派收入：粮食{0}，银两{1}，木材{2}，药材{3}";
  static constexpr std::string_view kIncomeFullText = "已满";

  static TaskManager& GetTaskManager() { return Instance(); }
  // GoalProgress reaches the goal rows and this manager from now on.
  static void InstallAsGoalProgress();

  float GetFactorOne() const { return 1.0f; }

  // ---- The task list ----
  // The player record's list itself (empty without a record).
  const std::vector<std::shared_ptr<Task>>& GetSavedTasks() const;
  // A definition row only updates the income rates. Any other task goes before a
  // trailing main-line task, else last; Task_Get is posted. Duplicates are the caller's.
  void AcceptTask(const std::shared_ptr<Task>& task);
  // The accept of a task card: refused when the list is full, holds the task or a task of
  // its kind (the tip says which); else the giver leaves and the task is accepted.
  TaskCardOffer::Answer AcceptOffer(const std::shared_ptr<Task>& task);
  // Untracks it; a definition row updates the rates, any other task leaves the list.
  void DropTask(const std::shared_ptr<Task>& task);
  // The tracked main-line task, else the first one in the list (which becomes tracked);
  // none once the chain is used up.
  std::shared_ptr<Task> GetCurrentTask();
  std::shared_ptr<Task> FindSavedTask(std::string_view id) const;
  bool HasTask(std::string_view id) const;
  bool HasSavedTaskOfKind(std::string_view kind) const;
  // The keyed task table the NPCs and panels ask about: kept empty.
  const std::map<std::string, std::shared_ptr<Task>>& GetSaveHashtable() const { return keyedTasks_; }
  bool UnusableTaskQuery(std::string_view id) const { return keyedTasks_.contains(std::string(id)); }
  // Drops a task of the keyed table (the task log's Zi tab).
  void RemoveKeyedTask(const std::string& key) { keyedTasks_.erase(key); }

  // ---- Progress (the list from last to first; kind empty: none) ----
  // A kill: tasks bound to another place are skipped, unbound ones always take part.
  int DistributeTaskProgress(std::string_view kind, const UnitData* unit, int amount);
  // An item or action key: tasks of that kind and unbound ones; no kind: unbound ones only.
  int CountTaskProgress(std::string_view kind, const std::string& key, int amount);
  // After each kill: tasks of this place whose enemy groups are all emptied are checked.
  void CheckBattleTasks(BtlCtl& battle);
  // Before a battle's sides are formed: the tasks of its place add one enemy group of
  // opponents for each sect they are about.
  void AddTaskEnemyGroups(BtlInfo& info) const;
  // Each key target of the tasks of that item type, once per piece, shuffled.
  std::vector<std::string> ExpandTaskEntries(int itemType);
  // The most pieces one battle map receives.
  static constexpr int kMaxTaskEntries = 200;

  // ---- Offer ids ----
  // The chain id at the chain position, or none past its end; the position grows either way.
  std::optional<std::string> TakeNextQueuedTaskId();
  std::string PickRandomByTier(int tier) const;
  std::string PickTaskWord(const std::string& text) const;
  std::string PickRandomFirstListText() const;
  // The position in kIds as decimal text, or the id itself.
  std::string ToTaskListKey(std::string_view id) const;
  // The id at a decimal position of kIds; any other key as it stands.
  std::string FromTaskListKey(const std::string& key) const;
  // Seeded with n, the save's seed and the chain position: same n, same position, same draws.
  static engine::Random MakeTaskRandom(int n);

  // ---- Income ----
  // Every full ten ticks pays each rate once per ten (not forced); with notify the rates
  // are recomputed first and a tip shows the four gains.
  void AddTaskTicks(int ticks, bool notify);
  // Rates: the hero's tier + 1 (0 without a hero) plus the reached rows' rewards by key.
  void RecomputeIncomeRates();
  int GetTickRewardRes2() const { return rates_[0]; }
  int GetTickRewardRes1() const { return rates_[1]; }
  int GetTickRewardRes3() const { return rates_[2]; }
  int GetTickRewardRes4() const { return rates_[3]; }
  int GetTaskStat0() const { return stats_[0]; }
  int GetTaskStat1() const { return stats_[1]; }
  int GetTaskStat2() const { return stats_[2]; }

  // ---- Hooks ----
  void TaskHookEmpty() {}
  // The day step: every saved task's hook, first to last.
  void RunTaskHookA();
  void NoOp() {}

  // The task lists the offers draw from, filled at construction.
  std::vector<std::string> chainIds;
  std::vector<std::vector<std::string>> tierLists;
  std::vector<std::vector<std::string>> extraLists;
  // Off while a sweep feeds progress in bulk: tasks then do not complete.
  bool completionSwitch = true;

 private:
  friend class SingleManager<TaskManager>;
  TaskManager();
  void AddChainIds();
  void AddTierList(std::initializer_list<int> rows);
  void AddExtraList();
  GameCtl* Ctl() const;
  // The saved list to walk: a copy, so that tasks leaving or joining mid-walk change nothing.
  std::vector<std::shared_ptr<Task>> Snapshot() const;
  bool IsSaved(const std::shared_ptr<Task>& task) const;

  std::shared_ptr<Task> trackedTask_;
  int tickCounter_ = 0;
  std::array<int, 4> rates_{};
  std::array<int, 3> stats_{};
  std::map<std::string, std::shared_ptr<Task>> keyedTasks_;
};

}  // namespace game
