#include "story/PlotTrigger.h"

#include "core/GameCtl.h"
#include "story/PlotEvent.h"

namespace game {

PlotTrigger& PlotTrigger::GetPlotTrigger() {
  static PlotTrigger trigger;
  return trigger;
}

std::shared_ptr<PlotEvent> PlotTrigger::CreatePlotEventByKey(GameCtl* ctl, CtyInfo* /*city*/, const std::string& key,
                                                             PlotEvent* /*parent*/) {
  auto event = std::make_shared<PlotEvent>();
  event->key = key;
  event->gameCtl = ctl;
  return event;
}

}  // namespace game
