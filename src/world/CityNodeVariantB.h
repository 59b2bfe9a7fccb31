#pragma once

// A city whose arrival opens the city scene of the second kind.

#include <memory>

#include "world/CityItem.h"

namespace game {

class CityNodeVariantB : public CityItem {
 public:
  ENGINE_CLONEABLE(CityNodeVariantB)

  std::shared_ptr<PlotEvent> PickEvent(const std::shared_ptr<PlotEvent>& parent) override;
};

}  // namespace game
