#include "world/CityNodeVariantA.h"

#include "core/GameCtl.h"
#include "story/WrappedTask.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantA::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return WrappedTask::Create(GameCtl::instance.Get(), this, parent);
}

}  // namespace game
