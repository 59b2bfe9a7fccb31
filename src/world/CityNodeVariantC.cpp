/*
 * Answers an arrival with MakeKindEvent's 'C' event; CityMapPanel::ShowSweepHint tests for this
 * type.
 */
#include "world/CityNodeVariantC.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantC::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return MakeKindEvent('C', parent);
}

}  // namespace game
