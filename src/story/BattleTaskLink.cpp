/*
 * Fills the hooks of the single BtlTaskLink object, through which a battle reaches tasks, goals
 * and story talks without calling their classes itself. The lambdas capture nothing and look up
 * the managers when called, so installing them reads no task state. Running the installation again
 * merely assigns the same hooks anew.
 */
#include "story/BattleTaskLink.h"

#include "battle/BtlTaskLink.h"
#include "core/DialogBox.h"
#include "data/GoalKeys.h"
#include "data/UnitData.h"
#include "story/BtlStoryTask.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "story/TaskManager.h"
#include "story/TowerTrialScript.h"

namespace game {

void InstallBattleTaskLink() {
  BtlTaskLink& link = BtlTaskLink::Get();
  link.onEnemyKilled = [](BtlCtl& battle, const std::string& place, const UnitData* fallen) {
    // The kill is booked before the battle tasks are checked, so the check can already see it.
    TaskManager::GetTaskManager().DistributeTaskProgress(place, fallen, 1);
    TaskManager::GetTaskManager().CheckBattleTasks(battle);
  };
  link.countKillGoals = [](const std::string& unitId, bool hideFound) {
    TaskDefs& goals = TaskDefs::GetTaskDefs();
    if (hideFound) goals.AddTaskProgress(GoalKeys::kAnimalFind, 1);
    // The kill rows go by the fallen's kind: its person id.
    goals.SetTaskProgress(GoalKeys::kKillBandits, unitId, 1);
    goals.SetTaskProgress(GoalKeys::kKillVillains, unitId, 1);
    goals.SetTaskProgress(GoalKeys::kKillCult, unitId, 1);
  };
  link.countTaskProgress = [](const std::string& place, const std::string& key, int amount) {
    return TaskManager::GetTaskManager().CountTaskProgress(place, key, amount);
  };
  link.completePlaceTask = [](GameCtl* main, std::string_view taskId, const std::string& place) {
    // The saved task must match in both id and place; otherwise nothing is completed.
    if (auto task = TaskManager::GetTaskManager().FindSavedTask(taskId); task && task->kind == place)
      task->Complete(main, nullptr);
  };
  link.addTaskEnemyGroups = [](BtlInfo& info) { TaskManager::GetTaskManager().AddTaskEnemyGroups(info); };
  link.taskItems = [] { return TaskManager::GetTaskManager().ExpandTaskEntries(1); };
  link.currentTask = [] { return TaskManager::GetTaskManager().GetCurrentTask(); };
  link.homeTaskHeld = [] {
    auto task = TaskManager::GetTaskManager().GetCurrentTask();
    // Having no current task gives false, the same as a task without the flag.
    return task && task->homeFlag;
  };
  link.takeNextQueuedTaskId = [] { return TaskManager::GetTaskManager().TakeNextQueuedTaskId(); };
  link.dropTask = [](const std::shared_ptr<Task>& task) { TaskManager::GetTaskManager().DropTask(task); };
  link.showTalk = [](BtlStoryTask& talk) { talk.ShowInChapterView(); };
  link.talkPlaying = [](const DialogBox& chapter, const BtlStoryTask& talk) {
    // Compares the object itself, so another talk with equal lines does not count as playing.
    return chapter.PlayedEvent().get() == &talk;
  };
  link.clearTalk = [](BtlStoryTask& talk) { talk.ClearSteps(); };
  link.trialRunning = [] { return TowerTrialScript::runActive; };
}

}  // namespace game
