#pragma once

// What the player and unit records ask of the goal rows and the task manager: progress on a
// goal row, the task ticks and stats, the income rates, and their parts of the save. The
// story side sets these where the goal rows are defined (TaskDefs.cpp), so they are set
// wherever the rows are linked in; through an unset one a record does nothing.
//
//   if (GoalRows* rows = StoryLink::Rows()) rows->AddTaskProgress(kSpendYlTaskKey, spent);

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

namespace game {

class Task;

// The goal rows as the records feed them and the save keeps them; TaskDefs is the one.
class GoalRows {
 public:
  virtual ~GoalRows() = default;
  virtual void AddTaskProgress(std::string_view id, int amount) = 0;
  virtual void TryReachByTest(std::string_view id) = 0;
  virtual void WriteTaskStates(nlohmann::ordered_json& table) const = 0;
  virtual void AdoptTaskStates(std::vector<std::shared_ptr<Task>> rows) = 0;
};

struct StoryLink {
  // The save's entry of the goal rows' states (TaskDefs::kSaveKey): never change it.
  static constexpr const char* kGoalStatesKey = "taskStates";

  static GoalRows* Rows() { return goalRows != nullptr ? &goalRows() : nullptr; }
  static inline GoalRows& (*goalRows)() = nullptr;
  // Reads the rows of a save without changing any (InvalidValueError on a bad entry).
  static inline std::vector<std::shared_ptr<Task>> (*readGoalStates)(const nlohmann::ordered_json& table) = nullptr;

  // ---- The task manager ----
  static inline void (*addTaskTicks)(int ticks, bool notify) = nullptr;
  // The two stats that raise the hero's timed training (0 and 1).
  static inline int (*taskStat)(int which) = nullptr;
  static inline void (*recomputeIncomeRates)() = nullptr;
  // A unit's meter reached its top.
  static inline void (*meterFull)() = nullptr;

  // ---- A task's saved form ----
  static inline nlohmann::ordered_json (*taskToSave)(const Task& task) = nullptr;
  // Null for a value that is no saved task.
  static inline std::shared_ptr<Task> (*taskFromSave)(const nlohmann::ordered_json& table) = nullptr;
};

}  // namespace game
