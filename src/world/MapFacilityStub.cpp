/*
 * Looks up the counter label, then binds an empty click action.
 */
#include "world/MapFacilityStub.h"

namespace game {

void MapFacilityStub::Start() {
  MapMarkerTimer::Start();
  SetClickAction([] {});
}

}  // namespace game
