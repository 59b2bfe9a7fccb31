#pragma once

// A facility on the map whose click does nothing yet.

#include "world/MapMarkerTimer.h"

namespace game {

class MapFacilityStub : public MapMarkerTimer {
 public:
  ENGINE_CLONEABLE(MapFacilityStub)

  // Binds the empty click action.
  void Start() override;
};

}  // namespace game
