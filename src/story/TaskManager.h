#pragma once

// The task list of the run: accept, progress, claim. So far only the hooks the unit
// record calls; accepting and claiming arrive with the tasks themselves.

#include <memory>
#include <string_view>
#include <vector>

namespace game {

class GameCtl;
class Task;

class TaskManager {
 public:
  static TaskManager& GetTaskManager();

  // Checks the held tasks and claims every finished one; called after the sect rank of
  // a player unit changes.
  void ClaimFinishedTasks();
  // The hook for a full favour meter; it does nothing.
  void NoOp() {}

  // Keeps the main controller handed over at set-up.
  void SetGameCtl(GameCtl* ctl) { gameCtl_ = ctl; }
  GameCtl* GetGameCtl() const { return gameCtl_; }
  // The per-second hook of the controller's upkeep; it does nothing.
  void TaskHookEmpty() {}
  // One step of game time: every held task's step hook with the controller.
  void RunTaskHookA();
  // Gathers seconds; every full ten adds the four per-tick amounts to the player's
  // resources (not forced). With showTips, one tip of the four amounts (-1: at its cap).
  void AddTaskTicks(int seconds, bool showTips);
  // Added to the per-minute skill experience of the hero's first and second lists.
  int GetTaskStat0() const { return 0; }
  int GetTaskStat1() const { return 0; }
  // The task the story runs now, or null; the story sets it when it hands out its task.
  std::shared_ptr<Task> GetCurrentTask() const { return currentTask; }
  std::shared_ptr<Task> currentTask;
  // At a story end: a finished task is claimed, any other removed.
  void DropTask(const std::shared_ptr<Task>& task);
  // Whether the player holds a task with that id.
  bool HasTask(std::string_view id) const;
  // The tasks the player holds (the player record's list; empty without a record).
  const std::vector<std::shared_ptr<Task>>& GetSavedTasks() const;
  // Whether a held task has that kind.
  bool HasSavedTaskOfKind(std::string_view kind) const;
  // Adds the task to the held tasks and posts Task_Get with it.
  void AcceptTask(const std::shared_ptr<Task>& task);

  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

 private:
  TaskManager() = default;
  GameCtl* gameCtl_ = nullptr;
  int tickSeconds_ = 0;
};

}  // namespace game
