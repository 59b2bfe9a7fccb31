/*
 * Forwards each report to the hook installed for it; where that hook is empty, the report is
 * dropped or the full amount comes back as left over, so callers need no check of their own.
 */
#include "core/GoalProgress.h"

namespace game {

GoalProgress& GoalProgress::Get() {
  static GoalProgress progress;
  return progress;
}

void GoalProgress::AddTaskProgress(std::string_view id, int amount) {
  if (hooks_.addTaskProgress) hooks_.addTaskProgress(id, amount);
}

int GoalProgress::CountTaskProgress(std::string_view kind, const std::string& key, int amount) {
  return hooks_.countTaskProgress ? hooks_.countTaskProgress(kind, key, amount) : amount;
}

int GoalProgress::DistributeTaskProgress(std::string_view kind, const UnitData* unit, int amount) {
  return hooks_.distributeTaskProgress ? hooks_.distributeTaskProgress(kind, unit, amount) : amount;
}

}  // namespace game
