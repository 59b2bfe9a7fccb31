#include "missions/HdHandler.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"

namespace game {

HdHandler::HdHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance;
}

}  // namespace game
