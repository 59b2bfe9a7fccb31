#pragma once

// The treasure track screen. So far its opening; its content grows here.

#include "core/PanelBase.h"

namespace game {

class TreasureProfilePanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(TreasureProfilePanel)
  // Shows the panel and fills it.
  void Refresh() { Show(); }
};

}  // namespace game
