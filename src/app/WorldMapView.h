#pragma once

// The city map drawn as a map over the stage: every city node at its map place, the whole
// map fitted to the area (the scale kept square), each city a disc with its name on a plate,
// tapped directly; the travel ring between neighbours, the current city ringed in gold, a
// city's task mark and counter on its disc. The map's other parts (titles, buttons) stand in
// a strip above it.

#include "app/WindowLayout.h"

namespace engine {
class Object;
}

namespace app {

class WorldMapView {
 public:
  static constexpr float kNodeRadius = 17;
  // o carries the city map panel.
  static bool Handles(const engine::Object& o);
  static void Draw(WindowLayout& layout, const engine::Object& o, DrawRect area);
};

}  // namespace app
