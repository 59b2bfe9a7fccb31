/*
 * Answers an arrival with the event MakeKindEvent builds for 'B'.
 */
#include "world/CityNodeVariantB.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantB::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return MakeKindEvent('B', parent);
}

}  // namespace game
