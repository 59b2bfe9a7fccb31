/*
 * Answers an arrival with the event MakeKindEvent builds for 'E'.
 */
#include "world/CityNodeVariantE.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantE::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return MakeKindEvent('E', parent);
}

}  // namespace game
