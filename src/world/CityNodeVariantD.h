#pragma once

// A city whose arrival opens the city scene of the third kind.

#include <memory>

#include "world/CityItem.h"

namespace game {

class CityNodeVariantD : public CityItem {
 public:
  ENGINE_CLONEABLE(CityNodeVariantD)

  std::shared_ptr<PlotEvent> PickEvent(const std::shared_ptr<PlotEvent>& parent) override;
};

}  // namespace game
