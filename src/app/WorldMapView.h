#pragma once

// The city map drawn as a map: each city node at its position (fitted into the panel's
// width; nodes without positions go round a ring in index order), lines between
// neighbours on the travel ring, the current city ringed, and each node's own texts, marks
// and controls in a small column under it.

#include "app/WindowLayout.h"

namespace engine {
class Object;
}

namespace app {

class WorldMapView {
 public:
  static constexpr float kMapHeight = 600;
  // o carries the city map panel.
  static bool Handles(const engine::Object& o);
  // Draws it from (x, y) in width w; returns the bottom.
  static float Draw(WindowLayout& layout, const engine::Object& o, float x, float y, float w);
};

}  // namespace app
