/*
 * Answers an arrival with MakeKindEvent's 'D' event; CityMapPanel::ShowSweepHint tests for this
 * type.
 */
#include "world/CityNodeVariantD.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantD::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return MakeKindEvent('D', parent);
}

}  // namespace game
