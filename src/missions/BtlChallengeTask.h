#pragma once

// The sect challenge task: the event of a sect's home city, a child of the travel task that
// plays in its conversation. So far only its start: the sect menu opens unless the player
// already stays in the city.

#include <memory>

#include "story/PlotEvent.h"

namespace game {

class CityItem;

class BtlChallengeTask : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;

  // A task at city, sharing the parent's step queue.
  static std::shared_ptr<BtlChallengeTask> Create(GameCtl* ctl, CityItem* city,
                                                  const std::shared_ptr<PlotEvent>& parent);

  // Opens the challenge while the stay flag (the player's fourth progress value) is 0; the
  // travel task clears the flag when the player moves on.
  void StartUnlessBlocked();
  // Opens the sect menu; kinds without a menu override it.
  virtual void StartChallenge() {}
};

}  // namespace game
