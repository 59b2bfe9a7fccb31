#pragma once

// The travel task: the root of the chapter view's conversation while the player travels
// the ring of cities. It enters one city at a time, lets that city's event run and offers
// travel to the previous or next city of the ring. A story battle lost while the story
// step runs ends that step here (JQDead).

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "story/PlotEvent.h"

namespace game {

class CityItem;

class PlaceTravelTask : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;

  // The ring of cities as the world map panel gives it (the travel task reads no screen).
  struct TravelRing {
    std::function<int()> count;
    std::function<std::string(int)> label;
    // Makes the city of the index current and returns its event; none for a plain city.
    std::function<std::shared_ptr<PlotEvent>(int, const std::shared_ptr<PlotEvent>&)> enter;
  };

  static constexpr std::string_view kPrevSuffix = "（向西）";
  static constexpr std::string_view kNextSuffix = "（向东）";

  // The travel task of a run, at a city or at none (the start of a run).
  static std::shared_ptr<PlaceTravelTask> Create(GameCtl* ctl, CityItem* city);

  // JQDead during a story step: the step is over, the deploy check is back on and the
  // run's pending entries are written.
  void OnGameMessage(MsgCenter::Type type, const std::any& payload) override;

  // The previous and next index of the ring of count cities.
  static int PrevIndex(int index, int count) { return index <= 0 ? count - 1 : index - 1; }
  static int NextIndex(int index, int count) { return index >= count - 1 ? 0 : index + 1; }

  // Queues the choice between the previous and the next city of the ring.
  void OfferTravel();
  // Makes the ring city at cityIndex current and asks it for its event; fresh resets the
  // visit counters and refreshes the day.
  void EnterPlace(bool fresh);
  const std::shared_ptr<PlotEvent>& GetPlaceEvent() const { return wrapped; }

  // The event of the current city; none for a plain city.
  std::shared_ptr<PlotEvent> wrapped;
  int cityIndex = 0;
  TravelRing ring;

 private:
  int RingSize() const { return ring.count ? ring.count() : 0; }
  std::string Label(int index) const { return ring.label ? ring.label(index) : std::string(); }
  void GoTo(int index);
};

}  // namespace game
