#pragma once

// A plain screen around a content container (the second mode's smallMap).

#include <string>

#include "core/PanelBase.h"

namespace game {

class ContentPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(ContentPanel)

  // The screen with its contenTr child under parent (inactive).
  static ContentPanel* Build(engine::Object* parent, const std::string& name = "ContentPanel");
  void RemapRefs(const engine::CloneMap& map) override;

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;

  engine::Ref<engine::Object> contenTr;
};

}  // namespace game
