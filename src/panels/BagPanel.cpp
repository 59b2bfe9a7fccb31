#include "panels/BagPanel.h"

#include "core/GameCtl.h"
#include "data/Bag.h"
#include "data/UnitData.h"

namespace game {

void BagPanel::RefreshOtherTab() {
  otherTabShown = true;
  if (gameCtl == nullptr) return;
  const std::shared_ptr<UnitData> hero = gameCtl->GetPlayerUnit();
  if (!hero || !hero->bag || !hero->bag->otherChanged) return;
  hero->bag->otherChanged = false;
  otherRows.clear();
  const ItemList& items = hero->bag->otherItems;
  for (auto it = items.rbegin(); it != items.rend(); ++it) otherRows.push_back((*it)->id);
}

}  // namespace game
