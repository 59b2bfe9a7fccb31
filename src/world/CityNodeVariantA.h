#pragma once

// A city whose arrival opens a harbour: the wrapped task of the travel task.

#include <memory>

#include "world/CityItem.h"

namespace game {

class CityNodeVariantA : public CityItem {
 public:
  ENGINE_CLONEABLE(CityNodeVariantA)

  std::shared_ptr<PlotEvent> PickEvent(const std::shared_ptr<PlotEvent>& parent) override;
};

}  // namespace game
