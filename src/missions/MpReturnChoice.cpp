/*
 * Settles the return after a lost duel: half the amount, rounded toward zero, is taken from the
 * player data, then the battle restores the hero's side.
 */
#include "missions/MpReturnChoice.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "missions/MpHandler.h"

namespace game {

bool MpReturnChoice::OnAnswer() {
  if (!handler) return false;
  GameCtl* main = handler->gameCtl ? handler->gameCtl.Get() : GameCtl::instance.Get();
  if (main != nullptr && main->playerData) main->playerData->AddStoredInt4Capped(-(amount / 2), true);
  if (BtlCtl* ctl = handler->btlCtl.Get()) ctl->RestoreHeroSide();
  return false;
}

}  // namespace game
