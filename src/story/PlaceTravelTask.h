#pragma once

// The travel task: the root of the chapter view's conversation while the player travels
// the ring of cities. It enters one city at a time, lets that city's event run, counts the
// visits and offers travel to the previous or next city of the ring. A story battle lost
// while the story step runs ends that step here (JQDead).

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
    // The index of the map's current city.
    std::function<int()> current;
    // The record of the city of the index, or none.
    std::function<std::shared_ptr<CtyInfo>(int)> record;
    // Opens the map, its cities clickable or not.
    std::function<void(bool)> openMap;
  };

  static constexpr std::string_view kPrevSuffix = "（向西）";
  static constexpr std::string_view kNextSuffix = "（向东）";
  static constexpr std::string_view kPrevFormat = "向西前往{0}";
  static constexpr std::string_view kNextFormat = "向东前往{0}";
  static constexpr std::string_view kExploreOption = "在城中四处走走";
  static constexpr std::string_view kStockFullLine = "城中物资已被搜罗一空，是时候动身了。";
  static constexpr std::string_view kStoryLostLine = "此战落败，只得暂且退下，来日再图。";
  // Every this many visit steps the travel offer comes up.
  static constexpr int kVisitDivisor = 5;

  // The travel task of a run, at the map's current city.
  static std::shared_ptr<PlaceTravelTask> Create(GameCtl* ctl, CityItem* city);

  // Asked when the conversation runs dry: the city's own choices while the visit goes on,
  // else the travel offer. Always true.
  bool TryStart() override;
  // Map_Change moves to a city, Story_End ends the step's steps, JQDead a lost story
  // battle (both reopen a sect's challenge); every message then goes on to the city's event.
  void OnGameMessage(MsgCenter::Type type, const std::any& payload) override;
  // A battle's end goes to the city's event the task wraps.
  std::shared_ptr<DialogStepSource> BattleEndTarget() const override { return wrapped; }

  // The previous and next index of the ring of count cities.
  static int PrevIndex(int index, int count) { return index <= 0 ? count - 1 : index - 1; }
  static int NextIndex(int index, int count) { return index >= count - 1 ? 0 : index + 1; }

  // Queues the choice between the previous and the next city of the ring.
  void OfferTravel();
  // Makes the ring city at cityIndex current and asks it for its event; fresh resets the
  // visit counters and refreshes the day.
  void EnterPlace(bool fresh);
  const std::shared_ptr<PlotEvent>& GetPlaceEvent() const { return wrapped; }
  // The label of the current city.
  std::string CityLabel() const { return Label(cityIndex); }

  // The event of the current city; none for a plain city.
  std::shared_ptr<PlotEvent> wrapped;
  int cityIndex = 0;
  TravelRing ring;

 private:
  int RingSize() const { return ring.count ? ring.count() : 0; }
  std::string Label(int index) const { return ring.label ? ring.label(index) : std::string(); }
  void GoTo(int index);
  void QueueTravelChoice(bool withExplore);
  void Explore();
  void StartDialog();
  // A sect's challenge city event starts again unless the player stays in the city.
  void StartChallengeEvent();
};

}  // namespace game
