#pragma once

// A place of the second mode's big map. So far its position in the controller's place
// list and the controller it reports to; its menu and actions grow here.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace game {

class GameCtl2;

class MapPlaceItem : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(MapPlaceItem)

  // Its position in GameCtl2's place list.
  int index = 0;
  engine::Ref<GameCtl2> gameCtl2;
};

}  // namespace game
