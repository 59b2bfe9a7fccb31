#pragma once

// Progress toward the goal rows and the accepted tasks, reported where the player's act
// happens (a purchase, a find, a kill). The story subsystem's goal rows and task manager act
// on it: TaskManager::InstallAsGoalProgress, when a controller starts. Until then, and in
// tests that install nothing, a report counts nothing and every amount is left over.
//
//   GoalProgress::Get().AddTaskProgress(GoalKeys::kShopItem, 1);
//   const int rest = GoalProgress::Get().CountTaskProgress(place, itemId, count);

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class UnitData;

class GoalProgress {
 public:
  struct Hooks {
    std::function<void(std::string_view id, int amount)> addTaskProgress;
    std::function<int(std::string_view kind, const std::string& key, int amount)> countTaskProgress;
    std::function<int(std::string_view kind, const UnitData* unit, int amount)> distributeTaskProgress;
  };

  static GoalProgress& Get();

  // Progress for the first goal row of the id (a GoalKeys constant).
  void AddTaskProgress(std::string_view id, int amount);
  // An item or action key counted by the accepted tasks of the kind (a place) and the unbound
  // ones; the amount no task took.
  int CountTaskProgress(std::string_view kind, const std::string& key, int amount);
  // A kill counted by the accepted tasks; the amount no task took.
  int DistributeTaskProgress(std::string_view kind, const UnitData* unit, int amount);

  void Install(Hooks hooks) { hooks_ = std::move(hooks); }
  // Back to nothing installed (tests, a restart).
  void Reset() { hooks_ = Hooks{}; }

 private:
  Hooks hooks_;
};

}  // namespace game
