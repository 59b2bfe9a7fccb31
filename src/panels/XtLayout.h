#pragma once

// The meridian panel (the unit information screen's xtLayout). So far its opening; the
// meridians and acupoints with their prices grow here.

#include "core/PanelBase.h"

namespace game {

class XtLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(XtLayout)

  // Shows the panel; the flag is not used.
  void ShowXt(bool /*flag*/) { Show(); }
};

}  // namespace game
