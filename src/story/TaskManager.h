#pragma once

// The task list of the run: accept, progress, claim. So far only the hooks the unit
// record calls; accepting and claiming arrive with the tasks themselves.

namespace game {

class TaskManager {
 public:
  static TaskManager& GetTaskManager();

  // Checks the held tasks and claims every finished one; called after the sect rank of
  // a player unit changes.
  void ClaimFinishedTasks();
  // The hook for a full favour meter; it does nothing.
  void NoOp() {}

  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

 private:
  TaskManager() = default;
};

}  // namespace game
