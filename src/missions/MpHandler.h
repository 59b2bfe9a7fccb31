#pragma once

// The sect duel and exam handler, made inside a running battle when the player takes on a
// duel with a battle NPC: a solo fight against the NPC (Battle_Solo) or a sect exam against
// a list of opponents fielded one at a time (Battle_Exam). While it runs the battle gets no
// other reinforcements (in a sneak-in the guards still may come); a passed exam raises the
// hero's rank and pays the current task; when the battle would end the duel's units leave
// instead, a tip asks the player back and the battle goes on.

#include <any>
#include <memory>
#include <string_view>

#include "core/MsgCenter.h"
#include "engine/Ref.h"

namespace game {

class BtlCtl;
class BtlGroup;
class BtlUnit;
class GameCtl;

class MpHandler : public std::enable_shared_from_this<MpHandler> {
 public:
  // ---- Fixed texts ----
  static constexpr std::string_view kSoloIdPrefix = "solo";
  static constexpr std::string_view kSoloLeaveTip = "切磋尚未结束，不能离开";
  static constexpr std::string_view kExamLeaveTip = "考核尚未结束，不能离开";
  // {0}: the amount the return costs.
  static constexpr std::string_view kExamEndFormat = "考核失败，花费{0}药材疗伤后回到场上";
  static constexpr std::string_view kSoloEndFormat = "切磋结束，花费{0}药材疗伤后回到场上";
  static constexpr std::string_view kExamPassed[4] = {"恭喜通过考核！完成任务【", "】，获得奖励：", "你现在是", "了。"};
  // A passed exam without a current task has only the title to tell.
  static constexpr std::string_view kExamPassedNoTask = "恭喜通过考核！你现在是";
  static constexpr std::string_view kSoloWin[2] = {"切磋获胜！完成任务【", "】，获得奖励："};
  // A main-line name: only main-line tasks are the current task.
  static constexpr std::string_view kSoloTaskName = "同门切磋·主线";
  static constexpr std::string_view kTopRankLine = "你的武功已是门中翘楚，考核之事不必再提。";

  explicit MpHandler(BtlCtl* ctl);

  // ---- The battle's moments ----
  // Battle_Exam (a list of unit keys) or Battle_Solo (the NPC's key).
  void MpOnDuelMessage(MsgCenter::Type type, const std::any& payload);
  // In place of the default deployment: the exam's next opponent when the field is clear,
  // and in a sneak-in the guards and a random side.
  bool MpDeployRound(bool flag);
  void MpOnUnitKilled(BtlUnit* unit);
  // The duel still runs: a tip, and the player stays.
  bool MpBlocksLeave();
  // The duel's units leave and a tip asks the player back; true keeps the battle going.
  bool MpOnBattleEnd(int amount);
  bool MpOnExamRewardAnswer();
  bool MpOnSoloRewardAnswer();

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
  // The exam's opponents; empty when no exam runs.
  std::shared_ptr<BtlGroup> examSide;
  // The solo opponent; empty when no solo duel runs.
  engine::Ref<BtlUnit> soloOpponent;
  // The unit on the field after the exam side fielded its last opponent.
  engine::Ref<BtlUnit> examUnit;

 private:
  GameCtl* MainCtl() const;
  void ShowNpcs(bool shown);
  void Tip(std::string_view text);
  // The hero's holder NPC gives the next task of the chain.
  void OfferNextTask();
};

}  // namespace game
