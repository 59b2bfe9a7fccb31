#include "missions/MpHandler.h"

#include "battle/BtlCtl.h"
#include "core/GameCtl.h"

namespace game {

MpHandler::MpHandler(BtlCtl* ctl) : btlCtl(ctl) {
  if (ctl != nullptr) gameCtl = ctl->gameCtl;
  if (!gameCtl) gameCtl = GameCtl::instance.Get();
}

void MpHandler::MpOnDuelMessage(MsgCenter::Type type, const std::any& payload) {
  duelType = type;
  duelPayload = payload;
}

}  // namespace game
