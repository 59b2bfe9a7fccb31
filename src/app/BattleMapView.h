#pragma once

// The battle map drawn over the stage: its points at their positions (a building's name on a
// plate), the units on them as discs in their side's colour with a name plate and an HP bar,
// and the floating texts over the unit they rise from. A tap on the hero selects it: then
// the points it may move to and the units it may attack, as the operation panel has just
// offered them (their move and attack buttons shown), are ringed, and a tap on one moves or
// attacks; a tap on another unit shows it.

#include "app/WindowLayout.h"

namespace engine {
class Object;
}

namespace app {

class BattleMapView {
 public:
  static constexpr float kMapHeight = 520;
  // o holds the battle's points as children.
  static bool Handles(const engine::Object& o);
  static void Draw(WindowLayout& layout, const engine::Object& o, DrawRect area, bool heroSelected);
};

}  // namespace app
