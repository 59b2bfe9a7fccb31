/*
 * Finds the handler's game controller through the battle, else from the global instance.
 */
#include "missions/CgHandler.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"

namespace game {

CgHandler::CgHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

}  // namespace game
