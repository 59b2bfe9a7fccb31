#include "battle/BtlNpc.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "story/Task.h"

namespace game {

std::shared_ptr<Task> BtlNpc::MakeTask(BtlCtl* /*ctl*/, const std::string& key, UnitData* /*unit*/,
                                       const std::string* imagePath, int kind, int /*count*/) {
  if (key.empty()) return nullptr;
  auto task = std::make_shared<Task>();
  task->id = key;
  task->kind = std::to_string(kind);
  if (imagePath != nullptr) task->iconName = *imagePath;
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
