#include "story/PlotTrigger.h"

#include <memory>

#include "core/GameCtl.h"
#include "story/PlotEvent.h"

namespace game {

namespace {
// Held in a slot so that ResetInstance can drop it.
std::unique_ptr<PlotTrigger>& InstanceSlot() {
  static std::unique_ptr<PlotTrigger> instance;
  return instance;
}
}  // namespace

PlotTrigger& PlotTrigger::GetPlotTrigger() {
  auto& slot = InstanceSlot();
  if (!slot) slot.reset(new PlotTrigger());
  return *slot;
}

void PlotTrigger::ResetInstance() { InstanceSlot().reset(); }

std::shared_ptr<PlotEvent> PlotTrigger::CreatePlotEventByKey(GameCtl* ctl, CtyInfo* /*city*/, const std::string& key,
                                                             PlotEvent* /*parent*/) {
  auto event = std::make_shared<PlotEvent>();
  event->key = key;
  event->gameCtl = ctl;
  return event;
}

}  // namespace game
