#pragma once

// The contest handler (LeiTai, BiWu, WeiBu): the arena's roster by the contest's tier,
// each kind's deployment, the hero's kills with their records and bests, the win tests,
// the leave blocks and the end, which gives a WeiBu hero its own bag back.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "missions/BtlInfo.h"
#include "story/TaskManager.h"

namespace game {

class Bag;
class BtlCtl;
class BtlGroup;
class BtlUnit;
class CmpHandler;
class GameCtl;
class Task;

// The opening choice's answers: the current task when the contest began (may be none).
class CmpStartChoice {
 public:
  void OnLeiTaiAnswer(int index);
  void OnBiWuAnswer(int index);
  void OnWeiBuAnswer(int index);

  std::shared_ptr<Task> task;
  std::weak_ptr<CmpHandler> handler;

 private:
  // A held contest task of that name takes the number of its goal as a counter.
  void TakeGoal(std::string_view name, bool third);
};

class CmpHandler : public std::enable_shared_from_this<CmpHandler> {
 public:
  // ---- Fixed texts ----
  // The start choice of each contest kind (LeiTai, BiWu, WeiBu): its content, and the one
  // label to begin.
  static constexpr std::array<std::string_view, 3> kStartTexts = {"擂台之上，胜者守擂，败者下台。",
                                                                  "同门比武，点到为止。", "群雄围攻，坚持越久越好。"};
  static constexpr std::string_view kStartLabel = "开始";
  static constexpr std::string_view kLeaveText = "比武尚未结束，确定离开吗？";
  static constexpr std::string_view kRivalLeaveText = "对手还在场上，确定认输离开吗？";
  static constexpr std::array<std::string_view, 2> kLeaveChoices = {"继续比武", "离开"};
  static constexpr std::string_view kKillFormat = "击败对手，获得经验{0}";
  static constexpr float kKillMessageSeconds = 1.5f;
  static constexpr std::string_view kCountPrefix = "已击败：";
  static constexpr std::string_view kCountSuffix = "人";
  // Record keys per kind: the two kill thresholds, then the win.
  static constexpr std::array<std::array<std::string_view, 3>, 3> kRecordKeys = {
      {{"cmp_lt_20", "cmp_lt_50", "cmp_lt_win"},
       {"cmp_bw_15", "cmp_bw_45", "cmp_bw_win"},
       {"cmp_wb_20", "cmp_wb_50", "cmp_wb_win"}}};
  static constexpr std::array<std::array<int, 2>, 3> kThresholds = {{{20, 50}, {15, 45}, {20, 50}}};
  static constexpr std::string_view kLeiTaiWinPrefix = "守擂成功！获得声望";
  static constexpr std::string_view kBiWuWinPrefix = "比武夺魁！获得声望";
  static constexpr std::string_view kWeiBuWinTip = "你力压群雄，成为最后站着的人！";
  static constexpr std::array<std::string_view, 3> kEndPrefixes = {"擂台结束，击败人数：", "比武结束，击败人数：",
                                                                   "围攻结束，击败人数："};
  static constexpr std::string_view kRecordSeparator = "|";
  // The contest tasks: a held task of that name counts the kills its goal names.
  static constexpr std::string_view kBiWuTaskName = TaskManager::kIds[19];
  static constexpr std::string_view kWeiBuTaskName = TaskManager::kIds[16];
  // A roster's sect leader is the sect's elite disciple (SectMgr::DiscipleId).
  // What a WeiBu fighter may be handed: weapons, thrown weapons, medicine and food.
  static constexpr int kHandOutCount = 24;
  static const std::array<std::string_view, kHandOutCount> kHandOutPool;
  // Field sizes.
  static constexpr int kWeiBuFieldMost = 3;
  static constexpr int kMarkEvery = 6;
  static constexpr int kRefillEvery = 16;
  static constexpr int kRefillStop = 21;

  explicit CmpHandler(BtlCtl* ctl);

  // ---- The battle's moments ----
  void CmpPrepareBattle(BtlInfo& info);
  // For a contest kind with the choice dialog at hand: shows the start choice, whose
  // answer resumes the battle, and takes the start over. Otherwise false.
  bool CmpOnBattleStart(BtlInfo& info);
  void CmpNewRound();
  void CmpOnUnitFielded(BtlUnit* unit);
  void CmpDeployRound(bool flag);
  void CmpOnUnitKilled(BtlUnit* unit);
  // True when the handler asked the player itself.
  bool CmpBlocksLeave();
  void CmpEndBattle();
  int CmpGetCounter() const { return killCount; }

  // "1", the separator and the server's date.
  std::string CmpRecordText() const;
  // The persons of every sect, sorted by value, in the window of the info's tier.
  std::vector<std::string> CmpBuildContestRoster(const BtlInfo& info) const;
  // The window [begin, end) of n sorted persons at a tier.
  static std::pair<int, int> RosterWindow(int n, int tier);
  // The info's tier, 1 to 4.
  static int TierOf(const BtlInfo& info);
  void CmpOnLeaveAnswer(int index);
  void CmpOnRivalLeaveAnswer(int index);

  engine::Ref<BtlCtl> btlCtl;
  engine::Ref<GameCtl> gameCtl;
  BtlInfo::Type kind = BtlInfo::Type::Normal;
  int killCount = 0;
  // BiWu: the sides whose turn it is to field, the same one maybe more than once.
  std::vector<std::shared_ptr<BtlGroup>> rivalSides;
  // WeiBu: the hero's own bag while the contest lends an empty one.
  std::shared_ptr<Bag> savedBag;
  bool firstDeploy = true;

 private:
  // 0 LeiTai, 1 BiWu, 2 WeiBu, -1 another kind.
  int KindIndex() const;
  int FieldCount() const;
  void ShowCountText();
  void SetRecord(int which);
  void CheckWin(BtlUnit* heroUnit);
  std::shared_ptr<CmpStartChoice> startChoice_;
};

}  // namespace game
