#pragma once

// The sect duel and exam handler, made inside a running battle. So far its making and the
// duel messages it receives; the duels themselves grow here.

#include <any>

#include "core/MsgCenter.h"
#include "engine/Ref.h"

namespace game {

class BtlCtl;
class GameCtl;

class MpHandler {
 public:
  explicit MpHandler(BtlCtl* ctl);

  // Battle_Exam or Battle_Solo with its object.
  void MpOnDuelMessage(MsgCenter::Type type, const std::any& payload);

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
  // The last duel message taken.
  MsgCenter::Type duelType = MsgCenter::Type::None;
  std::any duelPayload;
};

}  // namespace game
