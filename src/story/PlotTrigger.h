#pragma once

// Makes the plot event of a fixed key. So far only the opening event of a run.

#include <memory>
#include <string>

namespace game {

class GameCtl;
class CtyInfo;
class PlotEvent;

class PlotTrigger {
 public:
  // The key of the event the main controller starts at set-up.
  static constexpr const char* kOpeningKey = "opening";

  static PlotTrigger& GetPlotTrigger();

  // Drops the instance; the next use makes a fresh one (tests, a restart).

  static void ResetInstance();

  // A new event of the key; a plain event for keys without a script of their own.
  std::shared_ptr<PlotEvent> CreatePlotEventByKey(GameCtl* ctl, CtyInfo* city, const std::string& key,
                                                  PlotEvent* parent);

  PlotTrigger(const PlotTrigger&) = delete;
  PlotTrigger& operator=(const PlotTrigger&) = delete;

  // Raised by one whenever the event countdown switches to a notice.
  int counter = 0;

 private:
  PlotTrigger() = default;
};

}  // namespace game
