#pragma once

// The training screen (the main controller's xlLayout). So far its opening at the current
// city; the lessons grow here.

#include "core/PanelBase.h"

namespace game {

class XlLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(XlLayout)

  // Opens the screen at the current city.
  void StartTraining() { Show(); }
};

}  // namespace game
