#include "world/CityNodeVariantF.h"

#include "core/GameCtl.h"
#include "story/PlotTrigger.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantF::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return PlotTrigger::GetPlotTrigger().CreatePlotEventByKey(GameCtl::instance.Get(), this, GetLabelText(), parent);
}

}  // namespace game
