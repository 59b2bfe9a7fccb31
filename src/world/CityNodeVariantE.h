#pragma once

// A city whose arrival opens the tower trial.

#include <memory>

#include "world/CityItem.h"

namespace game {

class CityNodeVariantE : public CityItem {
 public:
  ENGINE_CLONEABLE(CityNodeVariantE)

  std::shared_ptr<PlotEvent> PickEvent(const std::shared_ptr<PlotEvent>& parent) override;
};

}  // namespace game
