#include "battle/BtlNpc.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game {

namespace {
// The catalogue's entries: the chain and errand ids of the task table (its first 20) and
// the four ids of a person's liking.
bool HasEntry(const std::string& id) {
  for (size_t i = 0; i < 20; ++i)
    if (TaskManager::kIds[i] == id) return true;
  for (std::string_view word : TaskManager::kWordIds)
    if (word == id) return true;
  return false;
}
}  // namespace

std::shared_ptr<Task> BtlNpc::MakeTask(BtlCtl* /*ctl*/, const std::string& key, UnitData* /*unit*/,
                                       const std::string* imagePath, int variant, int mode) {
  if (key.empty()) return nullptr;
  std::shared_ptr<Task> task = Task::CreateTask();
  task->id = key;
  task->mode = mode;
  task->variant = variant;
  if (imagePath != nullptr) task->SetGiverImage(*imagePath);
  task->savedKey = TaskManager::GetTaskManager().ToTaskListKey(key);
  if (!HasEntry(key)) return task;
  task->isDefinition = false;
  task->homeFlag = key == TaskManager::kFollowUpId;
  return task;
}

void BtlNpc::GiveTask(const std::string& taskId, int /*rank*/, int /*flag*/) { heldTaskId = taskId; }

void BtlNpc::Remove() {
  if (BtlCtl* ctl = btlCtl.Get()) {
    std::erase_if(ctl->npcs, [this](const engine::Ref<BtlNpc>& n) { return n.Get() == this || !n; });
  }
  engine::Object::Destroy(GetObject());
}

}  // namespace game
