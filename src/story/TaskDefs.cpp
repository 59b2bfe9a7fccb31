#include "story/TaskDefs.h"

#include <algorithm>

namespace game {

TaskDefs& TaskDefs::GetTaskDefs() {
  static TaskDefs defs;
  return defs;
}

void TaskDefs::AddTaskProgress(std::string_view key, int amount) {
  for (Entry& e : entries) {
    if (e.key == key) e.progress += amount;
  }
}

void TaskDefs::RemoveTaskDef(std::string_view key) {
  std::erase_if(entries, [key](const Entry& e) { return e.key == key; });
}

}  // namespace game
