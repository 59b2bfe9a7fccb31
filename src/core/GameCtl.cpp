#include "core/GameCtl.h"

#include "data/PlayerData.h"
#include "data/UnitData.h"

namespace game {

GameCtl::GameCtl() { instance = this; }

GameCtl::~GameCtl() {
  if (instance == this) instance = nullptr;
}

std::shared_ptr<UnitData> GameCtl::GetPlayerUnit() const {
  return playerData ? playerData->hero : nullptr;
}

void GameCtl::RefreshHpButton() {
  // The restore button is a main-screen widget; nothing to redraw until the screen exists.
}

}  // namespace game
