#pragma once

// The event of a harbour city: its intro line, then a choice between going back to the
// travel offer and leaving by boat. It plays in the travel task's conversation.

#include <memory>
#include <string_view>

#include "story/PlotEvent.h"

namespace game {

class CityItem;

class WrappedTask : public PlotEvent {
 public:
  using PlotEvent::PlotEvent;

  static constexpr std::string_view kIntroText = "码头上船来船往，你来到了";
  static constexpr std::string_view kBoatOption = "乘船远行";

  // The intro of the travel task's current city and the choice; parent is the travel task.
  static std::shared_ptr<WrappedTask> Create(GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent);

  // The same choice again; always true.
  bool TryStart() override;
  void OnIndexValue(int /*value*/) override {}

  // 0: back to the travel offer; any other: by boat, the map opens with its cities clickable.
  void OnOfferChoice(int option);

  // The travel task that made this event.
  std::weak_ptr<PlotEvent> wrappedParent;

 private:
  void QueueChoice();
};

}  // namespace game
