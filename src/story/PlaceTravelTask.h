#pragma once

// The travel task: a plot event that wraps another one; the chapter view finishes the
// wrapped event when a battle ends. A story battle lost while the story step runs ends
// that step here (JQDead).

#include <any>
#include <memory>

#include "story/PlotEvent.h"

namespace game {

class PlaceTravelTask : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;

  // JQDead during a story step: the step is over, the deploy check is back on and the
  // run's pending entries are written.
  void OnGameMessage(MsgCenter::Type type, const std::any& payload) override;

  std::shared_ptr<PlotEvent> wrapped;
};

}  // namespace game
