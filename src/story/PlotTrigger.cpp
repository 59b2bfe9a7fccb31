/*
 * Turns a key, such as a city's name, into the special event played there, in two lookups: the key
 * picks an event class name from a fixed table, and the class name picks the code that builds it.
 * Travel and tower events are settled first, then makers registered through SetEventMaker, then
 * the built-in kinds, and last a plain PlotEvent. TrrigerPlot puts a place check and a random draw
 * in front of that path. The makers live apart from the singleton, so ResetInstance and
 * ClearEventMakers each leave the other's state alone.
 */
#include "story/PlotTrigger.h"

#include <map>
#include <memory>
#include <utility>

#include "core/DialogKeys.h"
#include "core/GameCtl.h"
#include "core/Utils.h"
#include "missions/BattlePlotEvent01.h"
#include "missions/BattlePlotEvent02.h"
#include "missions/BattlePlotEvent03.h"
#include "missions/BattlePlotEvent04.h"
#include "missions/BattlePlotEvent05.h"
#include "missions/BattlePlotEvent07.h"
#include "missions/BattlePlotEvent08.h"
#include "missions/ChallengeTaskKind1.h"
#include "missions/ChallengeTaskKind2.h"
#include "missions/ChallengeTaskKind3.h"
#include "missions/ChallengeTaskKind4.h"
#include "missions/ChallengeTaskKind5.h"
#include "missions/ChallengeTaskKind6.h"
#include "missions/ChallengeTaskKind7.h"
#include "story/PlaceTravelTask.h"
#include "story/PlotEvent.h"
#include "story/TowerTrialScript.h"
#include "world/PlaceLabels.h"

namespace game {

namespace {

struct EventRow {
  std::string_view key;
  std::string_view event;
};

constexpr std::string_view kTravelEvent = "PlaceTravelTask";
constexpr std::string_view kTowerEvent = "TowerTrialScript";

// Scanned in order, so the first row of a repeated key would win. BattlePlotEvent02 has no row
// because keys without a row get it.
constexpr EventRow kRows[] = {
    {place::kC35, "ChallengeTaskKind1"}, {place::kC33, "ChallengeTaskKind2"}, {place::kC5, "ChallengeTaskKind3"},
    {place::kC31, "ChallengeTaskKind4"}, {place::kC17, "ChallengeTaskKind5"}, {place::kC2, "ChallengeTaskKind6"},
    {place::kC24, "ChallengeTaskKind7"}, {place::kC26, "BattlePlotEvent01"},  {place::kC13, "BattlePlotEvent03"},
    {place::kC21, "BattlePlotEvent04"},  {place::kC29, "BattlePlotEvent05"},  {place::kC16, "BattlePlotEvent07"},
    {place::kC22, "BattlePlotEvent08"},  {place::kC32, kTravelEvent},         {place::kC34, kTowerEvent},
};

// GetCounterText reads only the part before the bar.
constexpr std::string_view kCounterTexts[] = {"江湖风云|传闻", "门派纷争|消息"};

// The sects of the challenge family, by class name.
struct KindMaker {
  std::string_view event;
  std::shared_ptr<PlotEvent> (*make)(GameCtl*, CityItem*, std::shared_ptr<PlotEvent>);
};

// Gives every class the same function signature, so that kKinds can hold them all as constant
// function pointers.
template <class Kind>
std::shared_ptr<PlotEvent> MakeKind(GameCtl* ctl, CityItem* city, std::shared_ptr<PlotEvent> parent) {
  return BtlChallengeTask::Make<Kind>(ctl, city, std::move(parent));
}

// The names must match those in kRows letter for letter; a mismatch compiles and ends in the plain
// event.
constexpr KindMaker kKinds[] = {
    {"ChallengeTaskKind1", &MakeKind<ChallengeTaskKind1>}, {"ChallengeTaskKind2", &MakeKind<ChallengeTaskKind2>},
    {"ChallengeTaskKind3", &MakeKind<ChallengeTaskKind3>}, {"ChallengeTaskKind4", &MakeKind<ChallengeTaskKind4>},
    {"ChallengeTaskKind5", &MakeKind<ChallengeTaskKind5>}, {"ChallengeTaskKind6", &MakeKind<ChallengeTaskKind6>},
    {"ChallengeTaskKind7", &MakeKind<ChallengeTaskKind7>}, {"BattlePlotEvent01", &MakeKind<BattlePlotEvent01>},
    {"BattlePlotEvent02", &MakeKind<BattlePlotEvent02>},   {"BattlePlotEvent03", &MakeKind<BattlePlotEvent03>},
    {"BattlePlotEvent04", &MakeKind<BattlePlotEvent04>},   {"BattlePlotEvent05", &MakeKind<BattlePlotEvent05>},
    {"BattlePlotEvent07", &MakeKind<BattlePlotEvent07>},   {"BattlePlotEvent08", &MakeKind<BattlePlotEvent08>},
};

// The transparent std::less<> lets find take a string_view without building a string for each
// lookup.
std::map<std::string, PlotTrigger::EventMaker, std::less<>>& Makers() {
  static std::map<std::string, PlotTrigger::EventMaker, std::less<>> makers;
  return makers;
}

}  // namespace

namespace {
// Held in a slot so that ResetInstance can drop it.
std::unique_ptr<PlotTrigger>& InstanceSlot() {
  static std::unique_ptr<PlotTrigger> instance;
  return instance;
}

}  // namespace

PlotTrigger& PlotTrigger::GetPlotTrigger() {
  auto& slot = InstanceSlot();
  // The constructor is private, so std::make_unique could not reach it.
  if (!slot) slot.reset(new PlotTrigger());
  return *slot;
}

// References from GetPlotTrigger dangle after this. The next instance starts again with counter 1
// and selected 0.
void PlotTrigger::ResetInstance() { InstanceSlot().reset(); }

std::string_view PlotTrigger::EventNameOfKey(std::string_view key) {
  for (const EventRow& row : kRows)
    if (row.key == key) return row.event;
  return kDefaultEvent;
}

std::shared_ptr<PlotEvent> PlotTrigger::CreatePlotEventByKey(GameCtl* ctl, CityItem* city, std::string_view key,
                                                             std::shared_ptr<PlotEvent> parent) {
  const std::string_view name = EventNameOfKey(key);
  // These two names are settled before the makers are searched, so a maker set for either of them
  // is not consulted.
  if (name == kTravelEvent) return PlaceTravelTask::Create(ctl, city);
  if (name == kTowerEvent) return TowerTrialScript::Construct(ctl, city, parent);
  auto maker = Makers().find(name);
  // An empty maker counts as none and falls through to the built-in kinds. Parent is moved only in
  // the branch that returns.
  if (maker != Makers().end() && maker->second) return maker->second(ctl, city, std::move(parent));
  for (const KindMaker& kind : kKinds)
    if (kind.event == name) return kind.make(ctl, city, std::move(parent));
  // A name with no maker and no entry in kKinds still gets an event, told apart by its key.
  auto event = std::make_shared<PlotEvent>(ctl, city, std::move(parent));
  event->key = std::string(name);
  return event;
}

bool PlotTrigger::TrrigerPlot(GameCtl* ctl, CityItem* city, std::string_view cityName, std::string_view name,
                              const std::shared_ptr<PlotEvent>& parent) {
  if (cityName != place::kC3 || name != kTriggerName) return false;
  // The draws 7, 8 and 9 pass, while 0 to 6 give the narrator line.
  if (Utils::RandomInt(0, 10) > 6) {
    // The returned pointer is dropped, so the event lives on only through what its construction
    // attached it to.
    CreatePlotEventByKey(ctl, city, name, parent);
    return true;
  }
  if (parent) parent->AddDialogueLine(std::string(DialogKeys::kNarrator), std::string(kNothingHappensLine));
  return false;
}

std::string PlotTrigger::GetCounterText() const {
  // Any value of selected other than 1 reads the first text, so the index stays in range. With
  // selected 0 and counter 1 the result is "江湖风云·第1".
  const std::string_view text = kCounterTexts[selected == 1 ? 1 : 0];
  return std::string(text.substr(0, text.find('|'))) + std::string(kCounterJoin) + std::to_string(counter);
}

void PlotTrigger::ClearEventMakers() { Makers().clear(); }

void PlotTrigger::SetEventMaker(std::string_view eventName, EventMaker maker) {
  Makers()[std::string(eventName)] = std::move(maker);
}

}  // namespace game
