#pragma once

// The ranking screen. So far its opening; its content grows here.

#include "core/PanelBase.h"

namespace game {

class RankPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(RankPanel)
  // Shows the panel and fills it.
  void Refresh() { Show(); }
};

}  // namespace game
