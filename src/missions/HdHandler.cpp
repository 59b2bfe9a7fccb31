#include "missions/HdHandler.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "missions/HdHandlerTZLZ.h"

namespace game {

HdHandler::HdHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

void HdHandlerTZLZ::ShowSpecialUnitTip() {
  GameCtl* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kSpecialUnitTip), true);
}

}  // namespace game
