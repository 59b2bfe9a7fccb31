#pragma once

// The task list of the run: accept, progress, claim. So far only the hooks the unit
// record calls; accepting and claiming arrive with the tasks themselves.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingleManager.h"

namespace game {

class BtlInfo;
class GameCtl;
class Task;

class TaskManager : public SingleManager<TaskManager> {
 public:
  static TaskManager& GetTaskManager() { return Instance(); }

  // Checks the held tasks and claims every finished one; called after the sect rank of
  // a player unit changes.
  void ClaimFinishedTasks();
  // The hook for a full favour meter; it does nothing.
  void NoOp() {}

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

  // ---- Battles ----
  // The held tasks of the battle's kind add their enemy groups to it (before its sides
  // are formed).
  void AddTaskEnemyGroups(BtlInfo& info) const;
  // The wanted item keys of the held tasks of a kind, each as often as its count,
  // shuffled (global source).
  std::vector<std::string> ExpandTaskEntries(int kind) const;
  // Offers count of an item key to the held tasks of the place (or of no place), newest
  // first; returns what is left over (0 when a task took it all).
  int CountTaskProgress(const std::string& place, const std::string& key, int count);
  // The task id at the player's position in orderedTaskIds, advancing it; none when used
  // up.
  std::string TakeNextQueuedTaskId();
  // The ordered task ids the holder NPCs hand out in turn.
  std::vector<std::string> orderedTaskIds;

 private:
  friend class SingleManager<TaskManager>;
  TaskManager() = default;
  int tickSeconds_ = 0;
};

}  // namespace game
