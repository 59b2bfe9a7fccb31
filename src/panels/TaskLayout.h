#pragma once

// The task log (the main controller's taskLayout). So far its opening and the flag the
// player record sets when an entry record changes, so that the pursuit tab rebuilds its
// list when next shown.

#include <any>

#include "core/PanelBase.h"

namespace game {

class TaskLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(TaskLayout)

  // Task_List_Open opens the log; other types are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;

  bool isUpdateZJ = false;
};

}  // namespace game
