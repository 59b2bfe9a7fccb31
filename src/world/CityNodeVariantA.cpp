/*
 * Answers an arrival with the event MakeKindEvent builds for 'A'.
 */
#include "world/CityNodeVariantA.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantA::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return MakeKindEvent('A', parent);
}

}  // namespace game
