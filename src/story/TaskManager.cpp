#include "story/TaskManager.h"

#include <algorithm>
#include <string>

#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "missions/BtlInfo.h"
#include "story/Task.h"

namespace game {

void TaskManager::ClaimFinishedTasks() {
  // No task kinds are defined yet, so no held task can be finished.
}

namespace {
// What every full ten seconds adds to resSw, resYl, resMc and resYc.
constexpr int kTickSw = 1, kTickYl = 1, kTickMc = 1, kTickYc = 1;
constexpr const char* kTickTip = "岁月流转，门派收获：";

PlayerData* Player(GameCtl* ctl) { return ctl != nullptr ? ctl->playerData.get() : nullptr; }
}  // namespace

void TaskManager::RunTaskHookA() {
  // Held tasks have no step hooks yet.
}

void TaskManager::AddTaskTicks(int seconds, bool showTips) {
  if (seconds <= 0) return;
  tickSeconds_ += seconds;
  const int tens = tickSeconds_ / 10;
  tickSeconds_ %= 10;
  PlayerData* player = Player(ControllerOrRunning());
  if (tens <= 0 || player == nullptr) return;
  if (showTips) ClaimFinishedTasks();
  auto add = [tens](int (PlayerData::*adder)(int, bool), PlayerData* p, int per, int cap, const int& field) {
    const bool atCap = field >= cap;
    (p->*adder)(per * tens, false);
    return atCap ? -1 : per * tens;
  };
  const int sw = add(&PlayerData::AddStoredInt2Capped, player, kTickSw, player->GetResource2Cap(), player->resSw);
  const int ylBefore = player->resYl;
  player->AddStoredInt1Capped(kTickYl * tens, false, true);
  const int yl = ylBefore >= player->GetResource1Cap() ? -1 : kTickYl * tens;
  const int mc = add(&PlayerData::AddStoredInt3Capped, player, kTickMc, player->GetResource3Cap(), player->resMc);
  const int yc = add(&PlayerData::AddStoredInt4Capped, player, kTickYc, player->GetResource4Cap(), player->resYc);
  if (showTips && player->gameCtl != nullptr && player->gameCtl->tipLayout) {
    player->gameCtl->tipLayout->ShowTip(std::string(kTickTip) + std::to_string(sw) + " " + std::to_string(yl) + " " +
                                            std::to_string(mc) + " " + std::to_string(yc),
                                        false);
  }
}

void TaskManager::DropTask(const std::shared_ptr<Task>& task) {
  PlayerData* player = Player(ControllerOrRunning());
  if (player == nullptr || !task) return;
  // No task can be finished yet, so a dropped task is removed.
  std::erase(player->tasks, task);
  if (currentTask == task) currentTask.reset();
}

bool TaskManager::HasTask(std::string_view id) const {
  PlayerData* player = Player(ControllerOrRunning());
  if (player == nullptr) return false;
  for (const auto& t : player->tasks)
    if (t && t->id == id) return true;
  return false;
}

const std::vector<std::shared_ptr<Task>>& TaskManager::GetSavedTasks() const {
  static const std::vector<std::shared_ptr<Task>> none;
  PlayerData* player = Player(ControllerOrRunning());
  return player != nullptr ? player->tasks : none;
}

bool TaskManager::HasSavedTaskOfKind(std::string_view kind) const {
  for (const auto& t : GetSavedTasks())
    if (t && t->kind == kind) return true;
  return false;
}

void TaskManager::AcceptTask(const std::shared_ptr<Task>& task) {
  PlayerData* player = Player(ControllerOrRunning());
  if (player == nullptr || !task) return;
  // The trailing special entry and the immediate claim come with the task kinds.
  player->tasks.push_back(task);
  MsgCenter::GetInstance().Post(MsgCenter::Type::Task_Get, task);
}

void TaskManager::AddTaskEnemyGroups(BtlInfo& info) const {
  const std::string kind = std::to_string(static_cast<int>(info.kind));
  for (const auto& task : GetSavedTasks()) {
    if (!task || task->kind != kind) continue;
    for (const auto& group : task->enemyGroups) info.AddEnemyGroup(group);
  }
}

std::vector<std::string> TaskManager::ExpandTaskEntries(int kind) const {
  const std::string kindText = std::to_string(kind);
  std::vector<std::string> keys;
  for (const auto& task : GetSavedTasks()) {
    if (!task || task->kind != kindText) continue;
    for (const auto& [key, count] : task->itemTable) {
      for (int i = 0; i < count; ++i) keys.push_back(key);
    }
  }
  Utils::ShuffleList(keys);
  return keys;
}

int TaskManager::CountTaskProgress(const std::string& place, const std::string& key, int count) {
  const auto& tasks = GetSavedTasks();
  for (auto it = tasks.rbegin(); it != tasks.rend() && count > 0; ++it) {
    Task* task = it->get();
    if (task == nullptr || (!task->place.empty() && task->place != place)) continue;
    auto wanted = task->itemTable.find(key);
    if (wanted == task->itemTable.end() || wanted->second <= 0) continue;
    const int taken = std::min(count, wanted->second);
    wanted->second -= taken;
    count -= taken;
  }
  return count;
}

std::string TaskManager::TakeNextQueuedTaskId() {
  PlayerData* player = Player(ControllerOrRunning());
  if (player == nullptr || player->taskQueueIndex < 0 ||
      static_cast<size_t>(player->taskQueueIndex) >= orderedTaskIds.size()) {
    return {};
  }
  return orderedTaskIds[static_cast<size_t>(player->taskQueueIndex++)];
}

}  // namespace game
