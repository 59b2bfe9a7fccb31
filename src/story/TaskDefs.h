#pragma once

// The task definitions list: records keyed by a progress key, fed by the player record
// (spending) and read by the task screens. So far only keys and their progress.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class TaskDefs {
 public:
  struct Entry {
    std::string key;
    int progress = 0;
  };

  static TaskDefs& GetTaskDefs();

  // Adds the amount as progress to every record whose key matches.
  void AddTaskProgress(std::string_view key, int amount);
  // Drops the records whose key matches (their state is re-derived when next needed).
  void RemoveTaskDef(std::string_view key);

  std::vector<Entry> entries;

  TaskDefs(const TaskDefs&) = delete;
  TaskDefs& operator=(const TaskDefs&) = delete;

 private:
  TaskDefs() = default;
};

}  // namespace game
