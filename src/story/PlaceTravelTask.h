#pragma once

// The travel task: a plot event that wraps another one; the chapter view finishes the
// wrapped event when a battle ends. So far only the wrapping.

#include <memory>

#include "story/PlotEvent.h"

namespace game {

class PlaceTravelTask : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;

  std::shared_ptr<PlotEvent> wrapped;
};

}  // namespace game
