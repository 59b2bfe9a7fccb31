#pragma once

// The ranked rival battle: the rival's record, carried by the description as downloaded
// JSON, is loaded as a detached record and its hero fielded against the player's in the
// first round. Beating it adds 3 % of the cumulative score, rounded half to even, to the
// saved record's rival counter.
//
// The rival's text comes from outside: its person, skills and items resolve only through
// the built-in catalogues, and a record that does not read ends the battle with a tip.

#include <memory>
#include <string_view>

#include "missions/HdHandler.h"

namespace game {

class PlayerData;

class HdHandlerLJ : public HdHandler {
 public:
  static constexpr std::string_view kRivalLeftTip = "对手尚未倒下，继续战斗！";
  static constexpr std::string_view kRewardFormat = "击败对手，获得{0}点积分";
  static constexpr std::string_view kBadRecordTip = "对手的资料无法读取，本场比试取消";
  static constexpr std::string_view kNoRivalTip = "没有对手的资料，无人应战";
  static constexpr float kRewardShare = 0.03f;

  explicit HdHandlerLJ(BtlCtl* ctl) : HdHandler(ctl) {}

  void SetupBattleInfo(const std::shared_ptr<BtlInfo>& battleInfo) override;
  // Resumes the battle and takes the start over (a bad record ends it instead).
  bool OnHdBattleStart(BtlInfo& info) override;
  // The first call fields the rival's hero into the place's side.
  bool DeployHdRound(bool flag) override;
  void OnHdUnitKilled(BtlUnit* unit) override;

  // score x 0.03 in single precision, rounded to the nearest integer, halves to even.
  static int RewardForScore(int score);

  std::shared_ptr<PlayerData> rival;
  bool firstDeploy = true;
  // The carried record did not read.
  bool badRecord = false;
};

}  // namespace game
