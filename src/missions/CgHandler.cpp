#include "missions/CgHandler.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "missions/CgHandlerGongDa.h"

namespace game {

CgHandler::CgHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

void CgHandlerGongDa::ShowSpecialUnitTip() {
  GameCtl* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(std::string(kSpecialUnitTip), true);
}

}  // namespace game
