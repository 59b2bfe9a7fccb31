#pragma once

// The city scene of the mountain town: the city's opening, then random choices from three pools of
// the city's actions and option tiers. Its lines and actions grow here.

#include <memory>
#include <string_view>

#include "story/PlotEvent.h"

namespace game {

class PlotScene78 : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;

  static constexpr std::string_view kIntroLine = "山城云雾缭绕。";

  // The scene at the city, in the parent's queue when one is given.
  static std::shared_ptr<PlotScene78> Create(GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent);
};

}  // namespace game
