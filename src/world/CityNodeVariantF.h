#pragma once

// A city whose arrival opens the special event of the city's name (plot trigger).

#include <memory>

#include "world/CityItem.h"

namespace game {

class CityNodeVariantF : public CityItem {
 public:
  ENGINE_CLONEABLE(CityNodeVariantF)

  std::shared_ptr<PlotEvent> PickEvent(const std::shared_ptr<PlotEvent>& parent) override;
};

}  // namespace game
