#pragma once

// The arena champion screen (the rank tabs' lzLayout). So far its opening; its content
// grows here.

#include "core/PanelBase.h"

namespace game {

class ArenaChampionPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(ArenaChampionPanel)
};

}  // namespace game
