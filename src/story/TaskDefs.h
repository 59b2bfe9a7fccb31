#pragma once

// The definition rows: the player's 21 long-running goals. Other parts report progress by
// row id; a row whose progress reaches its goal, or whose claim test holds, becomes
// reached for good, and its rewards raise the task manager's passive income. Saved as
// short state texts with the player data.

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GoalRowIds.h"
#include "data/StoryLink.h"

namespace game {

class Task;

class TaskDefs : public GoalRows {
 public:
  static constexpr int kRowCount = 21;
  // Row ids by position; saved states name the row by it: only append, never move a row.
  static constexpr std::array<std::string_view, kRowCount> kIds = GoalRowIds::kIds;
  // The saved key of a row whose id is in no position.
  static constexpr std::string_view kDefaultSavedKey = "-";
  // The log line of a progress key that names no row, followed by the key.
  static constexpr std::string_view kUnknownKeyLog = "goal rows: no row for the key ";
  static constexpr std::string_view kBadStateLog = "goal rows: a saved state is not index_progress_state, entry ";
  static constexpr std::string_view kExtraStateLog = "goal rows: a saved state repeats a row, entry ";
  static constexpr std::string_view kReachedTitle = "目标达成";
  static constexpr std::string_view kReachedFormat = "【{0}】已达成，门派收入随之提升。";
  static constexpr std::string_view kReachedButton = "知道了";
  // The entry of the save table: stored data depends on it, never change it.
  static constexpr const char* kSaveKey = StoryLink::kGoalStatesKey;

  static TaskDefs& GetTaskDefs();
  // Drops the instance; the next use makes a fresh one (tests, a restart).
  static void ResetInstance();

  // One row from its id; an id of no row gives a bare record (id and saved key only).
  static std::shared_ptr<Task> CreateDef(const std::string& id);
  // The row of the id at a position of the id list (what CreateDef gives for that id).
  static std::shared_ptr<Task> CreateDefAt(size_t position);
  // Makes the 21 rows when there are none (before any save was loaded).
  void EnsureTaskList();
  // Progress for the first row of the id; reaching the goal shows the reached message once.
  void AddTaskProgress(std::string_view id, int amount) override;
  // The same, only when the row's filter text contains the sub-key.
  void SetTaskProgress(std::string_view id, const std::string& subKey, int amount);
  // The first row of the id is reached when its claim test holds; rows are never removed.
  void TryReachByTest(std::string_view id) override;

  bool HasTaskList() const { return rows_.has_value(); }
  // The rows in order; empty when none were made.
  const std::vector<std::shared_ptr<Task>>& GetTaskList() const;
  // The first row of the id, or null.
  std::shared_ptr<Task> FindRow(std::string_view id) const;

  // The rows' state texts as a JSON list under kSaveKey; nothing when no rows were made.
  void WriteTaskStates(nlohmann::ordered_json& table) const override;
  // Replaces the rows by those the table names, in order; a text that is not a state, or
  // repeats a row, is logged and dropped, and every row the table lacks comes back open.
  void LoadTaskStates(const nlohmann::ordered_json& table);
  // The same in two steps, so that a save is read whole before the rows change: the rows
  // of the entry, always all 21 (InvalidValueError when it holds no list), changing
  // nothing; then the rows adopted.
  static std::vector<std::shared_ptr<Task>> ReadTaskStates(const nlohmann::ordered_json& table);
  void AdoptTaskStates(std::vector<std::shared_ptr<Task>> rows) override;
  // No rows at all, as before the first game (tests and a new run).
  void Reset() { rows_.reset(); }

  // The claim tests: the player's standing above 19 and above 49.
  static bool ClaimTestAbove19();
  static bool ClaimTestAbove49();

  TaskDefs(const TaskDefs&) = delete;
  TaskDefs& operator=(const TaskDefs&) = delete;

 private:
  TaskDefs() = default;
  void Reach(Task& row);

  std::optional<std::vector<std::shared_ptr<Task>>> rows_;
};

}  // namespace game
