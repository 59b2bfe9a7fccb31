/*
 * Registers the online, task and city parts with the code that calls them, and sets which story
 * event a city of kind 'A', 'E' or 'F' yields. The makers are lambdas without captures:
 * controller, city and parent event come in with each call, so no state is held here.
 */
#include "game/SubsystemLinks.h"

#include <memory>

#include "online/AndroidBridge.h"
#include "online/ServerSession.h"
#include "plots/cities/CityKindScenes.h"
#include "story/PlotTrigger.h"
#include "story/TaskManager.h"
#include "story/TowerTrialScript.h"
#include "story/WrappedTask.h"
#include "world/CityItem.h"

namespace game {

void InstallSubsystemLinks() {
  ServerSession::InstallAsOnlineSession();
  AndroidBridge::InstallAsOnlineBridges();
  TaskManager::InstallAsGoalProgress();
  InstallCityKindScenes();
  // The story's arrival events: the records of story include no map node, so they are set here.
  CityItem::SetKindEventMaker(
      'A', [](GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent) -> std::shared_ptr<PlotEvent> {
        return WrappedTask::Create(ctl, city, parent);
      });
  CityItem::SetKindEventMaker(
      'E', [](GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent) -> std::shared_ptr<PlotEvent> {
        return TowerTrialScript::Construct(ctl, city, parent);
      });
  // The event is looked up by the city's label text, so a changed label selects another key.
  // Without a city there is no label to read, hence no event.
  CityItem::SetKindEventMaker(
      'F', [](GameCtl* ctl, CityItem* city, const std::shared_ptr<PlotEvent>& parent) -> std::shared_ptr<PlotEvent> {
        if (city == nullptr) return nullptr;
        return PlotTrigger::GetPlotTrigger().CreatePlotEventByKey(ctl, city, city->GetLabelText(), parent);
      });
}

}  // namespace game
