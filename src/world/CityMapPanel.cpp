#include "world/CityMapPanel.h"

namespace game {

void CityMapPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  switch (type) {
    case MsgCenter::Type::City_Leave:
    case MsgCenter::Type::City_Leave_NotCancel:
      Hide();
      break;
    case MsgCenter::Type::All_Task_Finish:
    case MsgCenter::Type::Update_Citys:
      RefreshCityItems();
      break;
    default:
      break;
  }
}

void CityMapPanel::CollectCityNodes() { nodesCollected = true; }

void CityMapPanel::OpenMap(bool clickable) {
  citiesClickable = clickable;
  Show();
}

void CityMapPanel::RefreshCityItems() { ++refreshCount; }

}  // namespace game
