#include "world/CityNodeVariantC.h"

#include "core/GameCtl.h"
#include "plots/cities/PlotScene76.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantC::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return PlotScene76::Create(GameCtl::instance.Get(), this, parent);
}

}  // namespace game
