#include "story/PlaceTravelTask.h"

#include "core/GameCtl.h"
#include "core/GameGlobals.h"
#include "core/RunState.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace game {

void PlaceTravelTask::OnGameMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::JQDead || !GameGlobals::storyRunning) return;
  GameGlobals::storyRunning = false;
  GameGlobals::deployCheck = true;
  RunState::GetInstanceRun().FlushPendingPrefs();
}

int PlaceTravelTask::RingSize() const {
  CityMapPanel* map = gameCtl ? gameCtl->bigMap.Get() : nullptr;
  return map != nullptr ? static_cast<int>(map->cityNodes.size()) : 0;
}

CityItem* PlaceTravelTask::RingCity(int index) const {
  CityMapPanel* map = gameCtl ? gameCtl->bigMap.Get() : nullptr;
  if (map == nullptr || index < 0 || index >= static_cast<int>(map->cityNodes.size())) return nullptr;
  return map->cityNodes[static_cast<size_t>(index)].Get();
}

void PlaceTravelTask::GoTo(int index) {
  cityIndex = index;
  EnterPlace(true);
}

void PlaceTravelTask::OfferTravel() {
  const int count = RingSize();
  if (count < 1) return;
  const int prev = PrevIndex(cityIndex, count);
  const int next = NextIndex(cityIndex, count);
  CityItem* prevCity = RingCity(prev);
  CityItem* nextCity = RingCity(next);
  auto choice = AddChoiceStep({(prevCity ? prevCity->cityName : "") + std::string(kPrevSuffix),
                               (nextCity ? nextCity->cityName : "") + std::string(kNextSuffix)});
  std::weak_ptr<PlotEvent> self = weak_from_this();
  choice->onChoice = [self, prev, next](int option, const ChoiceButtons&) {
    auto travel = std::static_pointer_cast<PlaceTravelTask>(self.lock());
    if (!travel) return;
    if (option == 0) travel->GoTo(prev);
    if (option == 1) travel->GoTo(next);
  };
}

void PlaceTravelTask::EnterPlace(bool fresh) {
  PlayerData* player = gameCtl ? gameCtl->playerData.get() : nullptr;
  if (fresh && player != nullptr && player->progress) {
    player->progress->SetValue4(0);
    player->progress->SetValue3(0);
    player->progress->SetValue2(0);
  }
  CityItem* city = RingCity(cityIndex);
  if (CityMapPanel* map = gameCtl ? gameCtl->bigMap.Get() : nullptr; map != nullptr && city != nullptr) {
    map->SelectCity(city);
  }
  wrapped = city != nullptr ? city->PickEvent(shared_from_this()) : nullptr;
  if (fresh && gameCtl) gameCtl->RequestSave();
}

}  // namespace game
