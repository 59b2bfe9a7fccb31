/*
 * Answers an event pick by passing the kind 'F' and the parent event to MakeKindEvent.
 */
#include "world/CityNodeVariantF.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantF::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return MakeKindEvent('F', parent);
}

}  // namespace game
