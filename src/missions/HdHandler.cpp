#include "missions/HdHandler.h"

#include <string>

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "missions/HdHandlerTZLZ.h"

namespace game {

HdHandler::HdHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

void HdHandler::SetupBattleInfo(const std::shared_ptr<BtlInfo>& battleInfo) {
  info = battleInfo;
  if (GameCtl* ctl = gameCtl.Get()) ctl->isPauseTime = true;
  if (!info) return;
  if (!info->placeUnits) info->placeUnits = std::make_shared<BtlInfo::KeyList>();
  info->placeUnits->push_back(std::string(kOccupantKey));
}

void HdHandler::OnHdBattleEnd() {
  BtlCtl* battle = btlCtl.Get();
  if (battle != nullptr && battle->msgTextZl) battle->msgTextZl->text.clear();
  if (GameCtl* ctl = gameCtl.Get()) ctl->isPauseTime = false;
  if (battle != nullptr) battle->RefreshMapCity();
}

void HdHandlerTZLZ::ShowSpecialUnitTip() {
  GameCtl* ctl = gameCtl.Get();
  if (ctl != nullptr && ctl->tipLayout) {
    ctl->tipLayout->ShowTip(std::string(kSpecialUnitTipA) + std::string(kSpecialUnitTipB), true);
  }
}

}  // namespace game
