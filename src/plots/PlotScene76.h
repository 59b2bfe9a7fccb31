#pragma once

// The city scene of the market town: the city's opening, then random choices from three pools of
// the city's actions and option tiers. Its lines and actions grow here.

#include <memory>
#include <string_view>

#include "story/PlotEvent.h"

namespace game {

class PlotScene76 : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;

  static constexpr std::string_view kIntroLine = "城中集市热闹非凡。";

  // The scene at the city, in the parent's queue when one is given.
  static std::shared_ptr<PlotScene76> Create(GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent);
};

}  // namespace game
