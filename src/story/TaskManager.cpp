// TaskManager: the saved list's life, progress walks, offer ids and the passive income.

#include "story/TaskManager.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <utility>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/GoalProgress.h"
#include "core/MsgCenter.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "missions/BtlInfo.h"
#include "missions/WaveManager.h"
#include "story/Task.h"
#include "story/TaskDefs.h"

namespace game {

namespace {

// Saturates a 64-bit sum or product at the int limits, so a very large income stays at the maximum
// instead of wrapping to a negative number.
int ClampToInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Accepts only a text that is a number from end to end: "12" gives 12, while "12x", " 12", "+12",
// an empty text and a number too large for int all give nullopt. A minus sign is read, so callers
// check the range themselves.
std::optional<int> ParseWhole(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The list must not be empty, since an element is always read.
template <class List>
const std::string& PickFrom(const List& list) {
  return list[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(list.size())))];
}

}  // namespace

// The order of the tier calls matters: PickRandomByTier addresses the lists by position, 0 to 2.
TaskManager::TaskManager() {
  AddChainIds();
  AddTierList({20, 21, 22, 23, 24});
  AddTierList({25, 26, 27, 28});
  AddTierList({29, 30, 31, 23, 33});
  AddExtraList();
}

// The numbers are positions in kIds, and the player's taskQueueIndex counts through this sequence:
// index 0 offers kIds[1], index 6 offers kIds[6]. Repeats are separate steps. Inserting or moving
// an entry changes which task a player with a given index is offered next.
void TaskManager::AddChainIds() {
  for (int q : {1, 2, 3, 4, 5, 9, 6, 19, 17, 18, 6, 10, 11, 12, 6, 13, 18, 14, 6, 15, 19, 6, 16, 18, 6})
    chainIds.emplace_back(kIds[static_cast<size_t>(q)]);
}

void TaskManager::AddTierList(std::initializer_list<int> rows) {
  std::vector<std::string> list;
  for (int q : rows) list.emplace_back(kIds[static_cast<size_t>(q)]);
  tierLists.push_back(std::move(list));
}

void TaskManager::AddExtraList() { extraLists.push_back({std::string(kIds[34]), std::string(kIds[35])}); }

GameCtl* TaskManager::Ctl() const { return ControllerOrRunning(); }

namespace {
PlayerData* PlayerOf(GameCtl* ctl) { return ctl != nullptr ? ctl->playerData.get() : nullptr; }
}  // namespace

// ---- The task list ----

const std::vector<std::shared_ptr<Task>>& TaskManager::GetSavedTasks() const {
  // The result is a reference, so the case without a player needs an empty list that outlives the
  // call.
  static const std::vector<std::shared_ptr<Task>> none;
  PlayerData* player = PlayerOf(Ctl());
  return player != nullptr ? player->tasks : none;
}

// A copy, because progress can complete a task and take it off the live list, which would
// invalidate a walk over it. The copied pointers also keep such a task alive until the walk ends.
std::vector<std::shared_ptr<Task>> TaskManager::Snapshot() const { return GetSavedTasks(); }

// Compares the pointer, not the id: another task with the same id does not count as this one.
bool TaskManager::IsSaved(const std::shared_ptr<Task>& task) const {
  const auto& tasks = GetSavedTasks();
  return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

// The checks run before anything changes, so a refused offer leaves both the giver and the list as
// they were. The first check that fails decides which tip is shown.
TaskCardOffer::Answer TaskManager::AcceptOffer(const std::shared_ptr<Task>& task) {
  if (!task) return {};
  if (static_cast<int>(GetSavedTasks().size()) >= DialogKeys::kTaskLimit) {
    return {std::string(DialogKeys::kTooManyTasksTip), false};
  }
  if (HasTask(task->id)) return {std::string(DialogKeys::kSameTaskTip), false};
  if (HasSavedTaskOfKind(task->kind)) return {std::string(DialogKeys::kSameKindTip), false};
  task->SendGiverOff();
  AcceptTask(task);
  return {std::string(DialogKeys::kAcceptedPrefix) + task->id, true};
}

void TaskManager::AcceptTask(const std::shared_ptr<Task>& task) {
  if (!task) return;
  // Definition rows live in TaskDefs and never join the player's list; they only affect the
  // income.
  if (task->isDefinition) {
    RecomputeIncomeRates();
    return;
  }
  PlayerData* player = PlayerOf(Ctl());
  if (player == nullptr) return;
  auto& tasks = player->tasks;
  // A main-line task at the end stays at the end: [A, main] plus C becomes [A, C, main]. The
  // progress walks start from the back, so it is served first.
  if (!tasks.empty() && tasks.back() && tasks.back()->id.ends_with(Task::kChainSuffix)) {
    tasks.insert(tasks.end() - 1, task);
  } else {
    tasks.push_back(task);
  }
  // Posted after the insertion, so a listener that reads the list finds the task in it.
  MsgCenter::GetInstance().Post(MsgCenter::Type::Task_Get, task);
}

void TaskManager::DropTask(const std::shared_ptr<Task>& task) {
  // GetCurrentTask returns this pointer without looking at the list, so a dropped task must be
  // forgotten here or it would go on being reported as current.
  if (trackedTask_ == task) trackedTask_.reset();
  if (!task) return;
  if (task->isDefinition) {
    RecomputeIncomeRates();
    return;
  }
  if (PlayerData* player = PlayerOf(Ctl())) std::erase(player->tasks, task);
}

std::shared_ptr<Task> TaskManager::GetCurrentTask() {
  if (trackedTask_) return trackedTask_;
  PlayerData* player = PlayerOf(Ctl());
  // An index equal to the size still passes: the last chain id has been handed out and its task
  // may be open. With 25 ids, only a 26th take moves the index to 26 and ends the search.
  if (player == nullptr || player->taskQueueIndex > static_cast<int>(chainIds.size())) return nullptr;
  for (const auto& task : player->tasks) {
    if (task && task->id.ends_with(Task::kChainSuffix)) {
      trackedTask_ = task;
      return task;
    }
  }
  return nullptr;
}

std::shared_ptr<Task> TaskManager::FindSavedTask(std::string_view id) const {
  for (const auto& task : GetSavedTasks())
    if (task && task->id == id) return task;
  return nullptr;
}

bool TaskManager::HasTask(std::string_view id) const { return FindSavedTask(id) != nullptr; }

// Plain equality: an empty kind is no wildcard here, unlike in the progress walks, and matches
// only tasks whose own kind is empty.
bool TaskManager::HasSavedTaskOfKind(std::string_view kind) const {
  for (const auto& task : GetSavedTasks())
    if (task && task->kind == kind) return true;
  return false;
}

// ---- Progress ----

void TaskManager::InstallAsGoalProgress() {
  // Forwarding, not a feeder: the keys are checked where the reporters pass them.
  GoalProgress::Hooks hooks;
  // The hooks fetch their target when called, not when installed, so they still reach the right
  // object after TaskDefs::ResetInstance has dropped the old one.
  hooks.addTaskProgress = [](std::string_view id, int amount) {
    std::invoke(&TaskDefs::AddTaskProgress, TaskDefs::GetTaskDefs(), id, amount);
  };
  hooks.countTaskProgress = [](std::string_view kind, const std::string& key, int amount) {
    return std::invoke(&TaskManager::CountTaskProgress, GetTaskManager(), kind, key, amount);
  };
  hooks.distributeTaskProgress = [](std::string_view kind, const UnitData* unit, int amount) {
    return std::invoke(&TaskManager::DistributeTaskProgress, GetTaskManager(), kind, unit, amount);
  };
  GoalProgress::Get().Install(std::move(hooks));
}

// Newest task first, each one passing on what it did not need: of 5 kills, a task that returns 2
// leaves 2 for the next older one. The result is what no task took.
int TaskManager::DistributeTaskProgress(std::string_view kind, const UnitData* unit, int amount) {
  const auto tasks = Snapshot();
  for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
    const std::shared_ptr<Task>& task = *it;
    // A task earlier in the walk may have completed and changed the list, so membership is checked
    // again before each step.
    if (!task || !IsSaved(task)) continue;
    if (!kind.empty() && !task->kind.empty() && task->kind != kind) continue;
    amount = task->AddTaskProgressForUnit(Ctl(), unit, amount);
    if (amount < 1) return 0;
  }
  return amount;
}

int TaskManager::CountTaskProgress(std::string_view kind, const std::string& key, int amount) {
  const auto tasks = Snapshot();
  for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
    const std::shared_ptr<Task>& task = *it;
    if (!task || !IsSaved(task)) continue;
    // Unlike in DistributeTaskProgress, an empty reported kind is no wildcard: it reaches only
    // tasks that are bound to no place.
    if (!task->kind.empty() && task->kind != kind) continue;
    amount = task->ConsumeKeyCount(Ctl(), key, amount);
    if (amount < 1) return 0;
  }
  return amount;
}

void TaskManager::CheckBattleTasks(BtlCtl& battle) {
  if (!battle.mInfo) return;
  const std::string& place = battle.mInfo->placeName;
  const auto tasks = Snapshot();
  for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
    const std::shared_ptr<Task>& task = *it;
    // The place must match exactly; a task without a place or without sides is not judged by a
    // battle's outcome.
    if (!task || !IsSaved(task) || task->kind != place || task->groupList.empty()) continue;
    size_t emptied = 0;
    for (const std::string& name : task->groupList) {
      for (const auto& side : battle.allGroup)
        if (side && side->label == name && side->IsEmpty(false)) ++emptied;
    }
    // With two sides named and one beaten, 1 < 2 leaves the task open. A named side that is not on
    // the field adds nothing to the count.
    if (emptied < task->groupList.size()) continue;
    // A task whose only goal is its sides (the envoy's) is done once they are beaten.
    if (!task->unitTargets && !task->keyTargets) {
      task->Complete(Ctl(), nullptr);
    } else {
      // Here beaten sides are not enough: the task completes only if its target tables are used up
      // too.
      task->CheckTaskDone(Ctl());
    }
  }
}

void TaskManager::AddTaskEnemyGroups(BtlInfo& info) const {
  for (const auto& task : Snapshot()) {
    if (!task || task->kind != info.placeName || task->groupList.empty()) continue;
    for (const std::string& sect : task->groupList) {
      // The group has to be added before it is labelled, because the label's key is the last
      // index: with two groups already there, the new one is labelled under 2. A label already
      // stored for that index is kept.
      info.AddEnemyGroup(WaveManager::GetWaveManager().GetSectOpponentIds(sect, false, 0));
      // Named by its sect, so that the task's check finds the side once it is beaten.
      info.groupLabels.try_emplace(static_cast<int>(info.groups.size()) - 1, sect);
    }
  }
}

// Gives one entry per piece still needed, so {a: 2, b: 1} becomes a, a, b in random order and a
// key needed more often is drawn more often. The limit covers all tasks together and applies
// before the shuffle, so earlier tasks fill the list first.
std::vector<std::string> TaskManager::ExpandTaskEntries(int itemType) {
  std::vector<std::string> entries;
  for (const auto& task : GetSavedTasks()) {
    if (!task || task->itemType != itemType || !task->keyTargets) continue;
    for (const auto& [key, count] : *task->keyTargets) {
      // A saved count is outside data: a huge one must not fill the memory.
      for (int i = 0; i < count && static_cast<int>(entries.size()) < kMaxTaskEntries; ++i) entries.push_back(key);
    }
  }
  return Utils::ShuffleListCopy(entries);
}

// ---- Offer ids ----

std::optional<std::string> TaskManager::TakeNextQueuedTaskId() {
  PlayerData* player = PlayerOf(Ctl());
  if (player == nullptr) return std::nullopt;
  const int at = player->taskQueueIndex;
  // The index moves on even past the end, which is how GetCurrentTask learns that the chain is
  // over. It stops at the int maximum, where another increment would overflow.
  if (at < std::numeric_limits<int>::max()) ++player->taskQueueIndex;
  if (at < 0 || at >= static_cast<int>(chainIds.size())) return std::nullopt;
  return chainIds[static_cast<size_t>(at)];
}

std::string TaskManager::PickRandomByTier(int tier) const {
  // Tiers below 2 use the first list, 2 and 3 the second, 4 and above the third.
  const size_t list = tier < 2 ? 0 : (tier < 4 ? 1 : 2);
  return PickFrom(tierLists[list]);
}

std::string TaskManager::PickTaskWord(const std::string& text) const {
  std::string word = text;
  if (text.find(kListMarker) != std::string::npos) {
    std::vector<std::string> parts;
    size_t from = 0;
    // Cuts at each marker and steps over its full byte length, as the marker is a multi-byte
    // character. The piece after the last marker is added below the loop.
    for (size_t at; (at = text.find(kListMarker, from)) != std::string::npos; from = at + kListMarker.size())
      parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    word = PickFrom(parts);
  }
  // The first two words share one id, and a word that matches none of the four, including an empty
  // piece, falls through to the last id.
  if (word == kWords[0] || word == kWords[1]) return std::string(kWordIds[0]);
  if (word == kWords[2]) return std::string(kWordIds[1]);
  if (word == kWords[3]) return std::string(kWordIds[2]);
  return std::string(kWordIds[3]);
}

std::string TaskManager::PickRandomFirstListText() const { return PickFrom(extraLists[0]); }

// The key is the id's position in kIds, so moving an entry there changes what a stored key means.
// An id outside the table is its own key, which FromTaskListKey hands back unchanged unless it
// reads as a position.
std::string TaskManager::ToTaskListKey(std::string_view id) const {
  for (size_t i = 0; i < kIds.size(); ++i)
    if (kIds[i] == id) return std::to_string(i);
  return std::string(id);
}

std::string TaskManager::FromTaskListKey(const std::string& key) const {
  const std::optional<int> at = ParseWhole(key);
  if (!at || *at < 0 || *at >= kIdCount) return key;  // a saved key outside the table stays a key
  return std::string(kIds[static_cast<size_t>(*at)]);
}

engine::Random TaskManager::MakeTaskRandom(int n) {
  PlayerData* player = PlayerOf(GetTaskManager().Ctl());
  // The same n, rollBase and queue index give the same draws. For n = 7, rollBase 1000 and index 3
  // the seed is 7 + 1000 + 150 = 1157. The factor 50 keeps n from 0 to 49 apart from the next
  // queue step, and unsigned arithmetic makes large values wrap in a defined way.
  const uint32_t seed = static_cast<uint32_t>(n) + static_cast<uint32_t>(player ? player->rollBase : 0) +
                        50u * static_cast<uint32_t>(player ? player->taskQueueIndex : 0);
  return engine::Random(seed);
}

// ---- Income ----

void TaskManager::RecomputeIncomeRates() {
  TaskDefs& defs = TaskDefs::GetTaskDefs();
  // Without rows the previous rates stay in force.
  if (!defs.HasTaskList()) return;
  std::array<int64_t, 4> sums{};  // reward keys 1 to 4
  for (const auto& row : defs.GetTaskList()) {
    if (!row || row->state != 1) continue;
    for (const std::string& text : row->rewardTexts) {
      // Other reward keys are parsed but add no income. A malformed text throws here, before any
      // rate is written, so the four rates never mix old and new values.
      auto [key, amount] = Task::ParseRewardText(text);
      if (key == Task::kRewardKey1) sums[0] += amount;
      if (key == Task::kRewardKey2) sums[1] += amount;
      if (key == Task::kRewardKey3) sums[2] += amount;
      if (key == Task::kRewardKey4) sums[3] += amount;
    }
  }
  PlayerData* player = PlayerOf(Ctl());
  const int64_t base = player != nullptr && player->hero ? static_cast<int64_t>(player->hero->GetStoredInt47()) + 1 : 0;
  // The first two are crossed on purpose of the payout: rates_[0] feeds stored value 2 and takes
  // key 2, rates_[1] feeds stored value 1 and takes key 1. With a base of 5 and reached rewards of
  // 2 and 3 for key 1, rates_[1] is 10 and rates_[0] stays 5.
  rates_[0] = ClampToInt(base + sums[1]);
  rates_[1] = ClampToInt(base + sums[0]);
  rates_[2] = ClampToInt(base + sums[2]);
  rates_[3] = ClampToInt(base + sums[3]);
}

void TaskManager::AddTaskTicks(int ticks, bool notify) {
  if (ticks <= 0) return;
  const int64_t total = static_cast<int64_t>(tickCounter_) + ticks;
  // Income is paid per full ten ticks and the rest is carried over: a counter of 7 plus 25 ticks
  // makes 32, so three tens are paid and 2 remain.
  tickCounter_ = static_cast<int>(total % 10);
  const int64_t tens = total / 10;
  if (tens == 0) return;
  // Without notify the rates of the last recomputation are used.
  if (notify) RecomputeIncomeRates();
  PlayerData* player = PlayerOf(Ctl());
  if (player == nullptr) return;
  const std::array<int, 4> gains = {ClampToInt(rates_[0] * tens), ClampToInt(rates_[1] * tens),
                                    ClampToInt(rates_[2] * tens), ClampToInt(rates_[3] * tens)};
  std::array<std::string, 4> shown;
  for (size_t i = 0; i < gains.size(); ++i) shown[i] = std::to_string(gains[i]);
  // The cap is checked after the payment, so a gain that just fills the store already shows the
  // full text. A gain of zero or less is skipped and keeps its number in the tip.
  if (gains[0] > 0) {
    player->AddStoredInt2Capped(gains[0], false);
    if (player->GetStoredInt2() >= player->GetResource2Cap()) shown[0] = kIncomeFullText;
  }
  if (gains[1] > 0) {
    player->AddStoredInt1Capped(gains[1], false, true);
    if (player->GetStoredInt1() >= player->GetResource1Cap()) shown[1] = kIncomeFullText;
  }
  if (gains[2] > 0) {
    player->AddStoredInt3Capped(gains[2], false);
    if (player->GetStoredInt3() >= player->GetResource3Cap()) shown[2] = kIncomeFullText;
  }
  if (gains[3] > 0) {
    player->AddStoredInt4Capped(gains[3], false);
    if (player->GetStoredInt4() >= player->GetResource4Cap()) shown[3] = kIncomeFullText;
  }
  GameCtl* ctl = Ctl();
  if (notify && ctl != nullptr && ctl->tipLayout) {
    ctl->tipLayout->ShowTip(Utils::FormatPlaces(kIncomeTipFormat, {shown[0], shown[1], shown[2], shown[3]}), true);
  }
}

// ---- Hooks ----

void TaskManager::RunTaskHookA() {
  GameCtl* ctl = Ctl();
  for (const auto& task : Snapshot())
    if (task) task->TaskHookA(ctl);
}

}  // namespace game
