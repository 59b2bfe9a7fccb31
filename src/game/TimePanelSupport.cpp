/*
 * Stateless helpers that work on the panel or controller passed in.
 */
#include "game/TimePanelSupport.h"

#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "core/PanelBase.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace game {

void TimePanelSupport::BringToFront(PanelBase& panel) {
  if (engine::Object* o = panel.GetObject()) o->SetAsLastSibling();
}

bool TimePanelSupport::BattleHolds(const GameCtl* ctl) { return ctl != nullptr && ctl->BattleRunning(); }

void TimePanelSupport::EndByWave(PanelBase& panel) {
  // A hidden panel has no run to end, so it must not post an arrival.
  if (!panel.IsShown()) return;
  panel.Hide();
  GameCtl* ctl = panel.gameCtlN.Get();
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  CityItem* current = map != nullptr ? map->GetCurrentCity() : nullptr;
  // Without a controller or map the payload is still a CityItem*, but a null one.
  MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, current);
}

}  // namespace game
