#include "world/CityMapPanel.h"

#include <memory>

#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "data/ProgressCounters.h"
#include "missions/BtlInfo.h"

namespace game {

void CityMapPanel::OnPanelMessage(MsgCenter::Type type, const std::any& payload) {
  switch (type) {
    case MsgCenter::Type::City_Leave:
    case MsgCenter::Type::City_Leave_NotCancel:
      Hide();
      break;
    case MsgCenter::Type::City_GetTo:
      // A journey that ends in a battle: the battle starts and the map goes.
      if (const auto* info = PayloadAs<std::shared_ptr<BtlInfo>>(payload)) {
        const std::shared_ptr<BtlInfo> battle = *info;
        Hide();
        MsgCenter::GetInstance().Post(MsgCenter::Type::Action_StartBattle, battle);
      } else if (CityItem* const* city = PayloadAs<CityItem*>(payload)) {
        SelectCity(*city);
      } else if (const int* index = PayloadAs<int>(payload)) {
        SelectCity(*index);
      }
      break;
    case MsgCenter::Type::All_Task_Finish:
    case MsgCenter::Type::Update_Citys:
      RefreshCityItems();
      break;
    default:
      break;
  }
}

CityItem* CityMapPanel::FindCityByName(const std::string& name) const {
  for (const auto& ref : cityNodes) {
    if (CityItem* city = ref.Get();
        city != nullptr && city->GetObject() != nullptr && city->GetObject()->Name() == name)
      return city;
  }
  return nullptr;
}

void CityMapPanel::CollectCityNodes() { nodesCollected = true; }

void CityMapPanel::OpenMap(bool clickable) {
  citiesClickable = clickable;
  Show();
}

void CityMapPanel::RefreshCityItems() { ++refreshCount; }

void CityMapPanel::SelectCity(int index) {
  if (index < 0 || static_cast<size_t>(index) >= cityNodes.size()) return;
  SelectCity(cityNodes[static_cast<size_t>(index)].Get());
}

void CityMapPanel::SelectCity(CityItem* city) {
  if (city == nullptr) return;
  currentCity = city;
  GameCtl* ctl = gameCtlN.Get();
  if (ctl != nullptr && ctl->playerData && ctl->playerData->progress) ctl->playerData->progress->value1 = city->index;
}

PlaceTravelTask::TravelRing CityMapPanel::MakeTravelRing() {
  engine::Ref<CityMapPanel> self(this);
  PlaceTravelTask::TravelRing ring;
  ring.count = [self] {
    CityMapPanel* map = self.Get();
    return map != nullptr ? static_cast<int>(map->cityNodes.size()) : 0;
  };
  auto node = [self](int index) -> CityItem* {
    CityMapPanel* map = self.Get();
    if (map == nullptr || index < 0 || index >= static_cast<int>(map->cityNodes.size())) return nullptr;
    return map->cityNodes[static_cast<size_t>(index)].Get();
  };
  ring.label = [node](int index) {
    CityItem* city = node(index);
    return city != nullptr ? city->GetLabelText() : std::string();
  };
  ring.enter = [self, node](int index, const std::shared_ptr<PlotEvent>& parent) -> std::shared_ptr<PlotEvent> {
    CityItem* city = node(index);
    if (city == nullptr) return nullptr;
    if (CityMapPanel* map = self.Get(); map != nullptr) map->SelectCity(city);
    return city->PickEvent(parent);
  };
  ring.current = [self]() -> int {
    CityMapPanel* map = self.Get();
    if (map == nullptr) return 0;
    if (const CityItem* city = map->GetCurrentCity(); city != nullptr) {
      for (size_t i = 0; i < map->cityNodes.size(); ++i)
        if (map->cityNodes[i].Get() == city) return static_cast<int>(i);
    }
    // No current node yet (a loaded run): the city the record saved.
    GameCtl* ctl = map->gameCtlN.Get();
    return ctl != nullptr && ctl->playerData && ctl->playerData->progress ? ctl->playerData->progress->value1 : 0;
  };
  ring.record = [node](int index) -> std::shared_ptr<CtyInfo> {
    CityItem* city = node(index);
    return city != nullptr ? city->ctyInfo : nullptr;
  };
  ring.openMap = [self](bool clickable) {
    if (CityMapPanel* map = self.Get(); map != nullptr) map->OpenMap(clickable);
  };
  return ring;
}

}  // namespace game
