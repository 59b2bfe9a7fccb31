#pragma once

// The battle map drawn as a map: its points at their positions, the units standing on them
// in their side's colour with HP bars, and the floating damage texts where their tweens have
// moved them. The map's and units' numbered controls sit as small buttons under them.

#include "app/WindowLayout.h"

namespace engine {
class Object;
}

namespace app {

class BattleMapView {
 public:
  static constexpr float kMapHeight = 560;
  // o holds the battle's points as children.
  static bool Handles(const engine::Object& o);
  static float Draw(WindowLayout& layout, const engine::Object& o, float x, float y, float w);
};

}  // namespace app
