#pragma once

// A list screen of text tables. So far its opening; its content grows here.

#include "core/PanelBase.h"

namespace game {

class TextTableListPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(TextTableListPanel)
  // Shows the panel and fills it.
  void Refresh() { Show(); }
};

}  // namespace game
