#pragma once

// A plain screen with a content container and a top label (the main controller's pqLayout).

#include <string>

#include "core/PanelBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class TitledPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(TitledPanel)

  // The screen with its textTop and contentTr children under parent (inactive).
  static TitledPanel* Build(engine::Object* parent, const std::string& name = "TitledPanel");
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Text> textTop;
};

}  // namespace game
