#pragma once

// A city whose arrival opens the city scene of the first kind.

#include <memory>

#include "world/CityItem.h"

namespace game {

class CityNodeVariantC : public CityItem {
 public:
  ENGINE_CLONEABLE(CityNodeVariantC)

  std::shared_ptr<PlotEvent> PickEvent(const std::shared_ptr<PlotEvent>& parent) override;
};

}  // namespace game
