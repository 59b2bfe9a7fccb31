#include "story/TaskManager.h"

namespace game {

TaskManager& TaskManager::GetTaskManager() {
  static TaskManager manager;
  return manager;
}

void TaskManager::ClaimFinishedTasks() {
  // No task kinds are defined yet, so no held task can be finished.
}

}  // namespace game
