#pragma once

// A plain screen around a content container (the second mode's smallMap).

#include "core/PanelBase.h"

namespace game {

class ContentPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(ContentPanel)

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;

  engine::Ref<engine::Object> contenTr;
};

}  // namespace game
