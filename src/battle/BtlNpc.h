#pragma once

// A battle NPC: a character on the battle map that may offer a task. So far its task
// factory, which the main controller calls at a story end, and leaving the map.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace game {

class BtlCtl;
class Task;
class UnitData;

class BtlNpc : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(BtlNpc)

  // The task catalogue: a task for the id with its mode, giver image and saved key, null
  // for an empty id. So far its entries only mark the catalogue's ids as list tasks (and
  // the main-line follow-up as the home task); any other id gives the bare task.
  static std::shared_ptr<Task> MakeTask(BtlCtl* ctl, const std::string& key, UnitData* unit,
                                        const std::string* imagePath, int variant, int mode);

  // Takes the NPC off its controller's npcs list and destroys its scene object.
  void Remove();
  // The NPC holds the task of that id for a unit of the rank (none: it holds nothing).
  // So far the id is kept; the task offers grow here.
  void GiveTask(const std::string& taskId, int rank, int flag);
  // The held task's id; empty when none.
  std::string heldTaskId;

  engine::Ref<BtlCtl> btlCtl;
};

}  // namespace game
