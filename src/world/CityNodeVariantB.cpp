#include "world/CityNodeVariantB.h"

#include "core/GameCtl.h"
#include "plots/cities/PlotScene77.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantB::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return PlotScene77::Create(GameCtl::instance.Get(), this, parent);
}

}  // namespace game
