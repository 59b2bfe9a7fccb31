#include "panels/BagPanel.h"

#include "core/GameCtl.h"
#include "data/Bag.h"
#include "data/UnitData.h"

namespace game {

void BagPanel::OnPanelMessage(MsgCenter::Type type, const std::any& /*payload*/) {
  if (type != MsgCenter::Type::Pack_Open && type != MsgCenter::Type::Pack_Sell) return;
  openType = type;
  Show();
}

GameCtl* BagPanel::Controller() const { return gameCtl ? gameCtl.Get() : gameCtlN.Get(); }

void BagPanel::RefreshOtherTab() {
  otherTabShown = true;
  GameCtl* ctl = Controller();
  if (ctl == nullptr) return;
  const std::shared_ptr<UnitData> hero = ctl->GetPlayerUnit();
  if (!hero || !hero->bag || !hero->bag->otherChanged) return;
  hero->bag->otherChanged = false;
  otherRows.clear();
  const ItemList& items = hero->bag->otherItems;
  for (auto it = items.rbegin(); it != items.rend(); ++it) otherRows.push_back((*it)->id);
}

}  // namespace game
