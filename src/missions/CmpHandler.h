#pragma once

// The contest handler (LeiTai, BiWu, WeiBu). So far its creation, which stops the days,
// and its start: a choice opens and the battle waits for the answer. Rosters, rounds and
// deployment grow here.

#include <array>
#include <string_view>

#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlInfo;
class BtlUnit;
class GameCtl;

class CmpHandler {
 public:
  // The start choice of each contest kind: its content, and the one label to begin.
  static constexpr std::array<std::string_view, 3> kStartTexts = {"擂台之上，胜者守擂，败者下台。",
                                                                  "同门比武，点到为止。", "群雄围攻，坚持越久越好。"};
  static constexpr std::string_view kStartLabel = "开始";

  explicit CmpHandler(BtlCtl* ctl);

  void CmpPrepareBattle(BtlInfo& info);
  // For a contest kind with the choice dialog at hand: shows the start choice, whose
  // answer resumes the battle, and takes the start over. Otherwise false.
  bool CmpOnBattleStart(BtlInfo& info);
  void CmpOnUnitFielded(BtlUnit* /*unit*/) {}
  // The battle's moments; the contest's rules fill them.
  void CmpNewRound() {}
  void CmpDeployRound(bool /*flag*/) {}
  void CmpOnUnitKilled(BtlUnit* /*unit*/) {}
  void CmpEndBattle() {}
  // The leave request: true blocks it (the contest shows its own message).
  bool CmpBlocksLeave() { return false; }
  // The contest's kill count, shown by the situation tip.
  int CmpGetCounter() const { return 0; }

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
};

}  // namespace game
