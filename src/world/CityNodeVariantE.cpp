#include "world/CityNodeVariantE.h"

#include "core/GameCtl.h"
#include "story/TowerTrialScript.h"

namespace game {

std::shared_ptr<PlotEvent> CityNodeVariantE::PickEvent(const std::shared_ptr<PlotEvent>& parent) {
  return TowerTrialScript::Construct(GameCtl::instance.Get(), this, parent);
}

}  // namespace game
