#pragma once

// Makes the special events that belong to certain cities rather than to the story: the
// challenge tasks, the battle plot events, the travel task and the tower trial, by the
// city's name.
//
//   auto event = PlotTrigger::GetPlotTrigger().CreatePlotEventByKey(ctl, node, name, parent);

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class CityItem;
class GameCtl;
class PlotEvent;

class PlotTrigger {
 public:
  // The event of any name outside the table.
  static constexpr std::string_view kDefaultEvent = "BattlePlotEvent02";
  // The name that, at its city, may set off an event on the way.
  static constexpr std::string_view kTriggerName = "夜探";
  static constexpr std::string_view kNothingHappensLine = "四下寂静，什么也没有发生。";
  // Joined to the selected text's head by GetCounterText.
  static constexpr std::string_view kCounterJoin = "·第";

  static PlotTrigger& GetPlotTrigger();
  // Drops the instance; the next use makes a fresh one (tests, a restart).
  static void ResetInstance();

  // The event of the key's row (the class name the key maps to): the travel task for the
  // travel key, made with the controller and the city only; the others join the parent's
  // queue when there is one.
  std::shared_ptr<PlotEvent> CreatePlotEventByKey(GameCtl* ctl, CityItem* city, std::string_view key,
                                                  std::shared_ptr<PlotEvent> parent);
  // The class name of the event made for a key.
  static std::string_view EventNameOfKey(std::string_view key);

  // At the trigger city with the trigger name: on 3 draws in 10 the name's event joins the
  // parent's queue (true); otherwise a narrator line says nothing happened (false). Elsewhere
  // nothing (false). The city's name is its label on the map.
  bool TrrigerPlot(GameCtl* ctl, CityItem* city, std::string_view cityName, std::string_view name,
                   const std::shared_ptr<PlotEvent>& parent);

  // The head of the selected text, the join and the counter.
  std::string GetCounterText() const;

  // How the events of a class name are made, in place of the built-in sects of the challenge
  // family; a name with neither is a plain event of the parent's chain that carries the name.
  using EventMaker = std::function<std::shared_ptr<PlotEvent>(GameCtl*, CityItem*, std::shared_ptr<PlotEvent>)>;
  static void SetEventMaker(std::string_view eventName, EventMaker maker);
  // Drops every maker: each name makes its plain event again (tests, a restart).
  static void ClearEventMakers();

  PlotTrigger(const PlotTrigger&) = delete;
  PlotTrigger& operator=(const PlotTrigger&) = delete;

  // Raised by one whenever the event countdown switches to a notice.
  int counter = 1;
  // Which of the two texts GetCounterText reads.
  int selected = 0;

 private:
  PlotTrigger() = default;
};

}  // namespace game
