/*
 * Sets up a sect home whose rewards are registered as tiers 2 and 3 only. The constructor
 * therefore sets tierShift along with the lookups, leader and teachings, and the shift and the
 * tier numbers must be changed together.
 */
#include "missions/MissionTplI.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"旋风枪法", "100", "0", "1"},   {"开阳明光拳", "100", "0", "1"},   {"御燕飘雪", "100", "0", "1"},
    {"旋风箭", "300", "1", "10"},    {"火虎神拳", "300", "1", "10"},    {"苍云剑法", "600", "2", "20"},
    {"轮回神气", "600", "2", "20"},  {"破晓流风箭", "1000", "3", "30"}, {"破魔流星掌", "1000", "3", "30"},
    {"明玉金刚", "1500", "4", "45"}, {"烈光神魔斩", "1500", "4", "45"}, {"五行破魔掌", "2500", "5", "60"},
    {"满天花雨", "2500", "5", "60"},
};
// The last three entries repeat the second to fourth, so ten entries are seven names.
constexpr std::string_view kTier2[] = {"天云二式", "旋风枪法", "开阳明光拳", "御燕飘雪",   "旋风箭",
                                       "火虎神拳", "苍云剑法", "旋风枪法",   "开阳明光拳", "御燕飘雪"};
// The two "2500" teachings, 五行破魔掌 and 满天花雨, stand in neither reward list; being taught does not
// make a name a reward.
constexpr std::string_view kTier3[] = {"吐纳剑法", "轮回神气", "破晓流风箭", "破魔流星掌", "明玉金刚", "烈光神魔斩"};

}  // namespace

MissionTplI::MissionTplI(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  // Its lists start at tier 2: a tier-1 roll reads tier 2 and a tier-2 roll tier 3.
  tierShift = 1;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(2, kTier2);
  AddRewardTier(3, kTier3);
}

std::string MissionTplI::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3, kTitleT4}, kTitleTx, rank);
}

std::string MissionTplI::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4b}, kParamPg, rank);
}

}  // namespace game
