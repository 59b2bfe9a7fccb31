#pragma once

// Base of the facility and shop nodes of the world map. A node with a counter label
// (kCounterLabel) counts the seconds up to 100 on it, then hides the label for good.

#include <string_view>

#include "engine/Ref.h"
#include "world/MapNodeBase.h"

namespace engine {
class Text;
}

namespace game {

class MapMarkerTimer : public MapNodeBase {
 public:
  ENGINE_CLONEABLE(MapMarkerTimer)

  static constexpr std::string_view kCounterSuffix = "秒";
  static constexpr float kCounterEnd = 100.0f;

  // Finds the counter label.
  void Start() override;
  void FixedUpdate() override;

  float elapsed = 0.0f;
  engine::Ref<engine::Text> counterLabel;
};

}  // namespace game
