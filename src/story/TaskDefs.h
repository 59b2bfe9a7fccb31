#pragma once

// The task definitions list: records keyed by a progress key, fed by the player record
// (spending) and read by the task screens. So far only keys and their progress.

#include <nlohmann/json_fwd.hpp>
#include <optional>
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

  // Builds the list from its fixed ids on first use.
  void EnsureTaskList();
  bool HasTaskList() const { return listMade_; }
  // Stores the list's states under kSaveKey of the save table; nothing when the list was
  // never made.
  void WriteTaskStates(nlohmann::ordered_json& table) const;
  // Rebuilds the states from that entry when present.
  void LoadTaskStates(const nlohmann::ordered_json& table);
  // The same in two steps, so that a save is read whole before the list changes: the
  // states of the entry (none when it is absent or empty; InvalidValueError when it is
  // not a table), changing nothing; then the list made of them.
  static std::optional<std::vector<Entry>> ReadTaskStates(const nlohmann::ordered_json& table);
  void AdoptTaskStates(std::vector<Entry> states);
  // The entry of the save table: stored data depends on it, never change it.
  static constexpr const char* kSaveKey = "taskDefs";

  std::vector<Entry> entries;

  TaskDefs(const TaskDefs&) = delete;
  TaskDefs& operator=(const TaskDefs&) = delete;

 private:
  TaskDefs() = default;
  bool listMade_ = false;
};

}  // namespace game
