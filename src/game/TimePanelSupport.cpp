#include "game/TimePanelSupport.h"

#include "core/GameCtl.h"
#include "core/MsgCenter.h"
#include "core/PanelBase.h"
#include "core/ResCache.h"
#include "data/UnitData.h"
#include "engine/Image.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"

namespace game {

void TimePanelSupport::LoadPortrait(GameCtl* ctl, engine::Image* image, bool& portraitSet) {
  if (portraitSet) return;
  std::shared_ptr<UnitData> hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  if (image == nullptr || !hero) return;
  const engine::Sprite* sprite = ResCache::GetInstanceRes().LoadSprite(hero->avatarName);
  image->sprite = sprite != nullptr ? sprite->name : std::string();
  portraitSet = true;
}

void TimePanelSupport::BringToFront(PanelBase& panel) {
  if (engine::Object* o = panel.GetObject()) o->SetAsLastSibling();
}

bool TimePanelSupport::BattleHolds(const GameCtl* ctl) { return ctl != nullptr && ctl->BattleRunning(); }

void TimePanelSupport::EndByWave(PanelBase& panel) {
  if (!panel.IsShown()) return;
  panel.Hide();
  GameCtl* ctl = panel.gameCtlN.Get();
  CityMapPanel* map = ctl != nullptr ? ctl->bigMap.Get() : nullptr;
  CityItem* current = map != nullptr ? map->GetCurrentCity() : nullptr;
  MsgCenter::GetInstance().Post(MsgCenter::Type::City_GetTo, current);
}

}  // namespace game
