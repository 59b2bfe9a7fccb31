#pragma once

// A plain screen with a content container and a top label (the main controller's pqLayout).

#include "core/PanelBase.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class TitledPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(TitledPanel)

  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Text> textTop;
};

}  // namespace game
