#include "world/CityNodeVariantD.h"

#include "core/GameCtl.h"
#include "plots/cities/PlotScene78.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantD::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return PlotScene78::Create(GameCtl::instance.Get(), this, parent);
}

}  // namespace game
