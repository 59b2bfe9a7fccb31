#pragma once

// The sect duel and exam handler, made inside a running battle. So far its making and the
// duel messages it receives; the duels themselves grow here.

#include <any>

#include "core/MsgCenter.h"
#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlUnit;
class GameCtl;

class MpHandler {
 public:
  explicit MpHandler(BtlCtl* ctl);

  // Battle_Exam or Battle_Solo with its object.
  void MpOnDuelMessage(MsgCenter::Type type, const std::any& payload);
  // The battle's moments; the duels fill them. The end answers true when the battle goes
  // on after a duel.
  void MpDeployRound(bool /*flag*/) {}
  void MpOnUnitKilled(BtlUnit* /*unit*/) {}
  bool MpOnBattleEnd(int /*reason*/) { return false; }

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
  // The last duel message taken.
  MsgCenter::Type duelType = MsgCenter::Type::None;
  std::any duelPayload;
  // An exam's side is set: its kills give nothing.
  bool examSide = false;
  // The duel's opponent: its kill gives 0.3 of the experience.
  engine::Ref<BtlUnit> soloOpponent;
};

}  // namespace game
