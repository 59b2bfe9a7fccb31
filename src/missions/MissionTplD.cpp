/*
 * Sets up one sect home on top of MissionTplBase. The constructor stores the title and parameter
 * lookups, names the leader, then registers the teaching table and three reward tiers. Both
 * lookups work from the rank alone and need no state of the home.
 */
#include "missions/MissionTplD.h"

namespace game {

namespace {

// The last three columns move together: "300" goes with "1" and "10", "600" with "2" and "20". A
// new row should keep to one of these sets.
constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"烈光神魔斩", "100", "0", "1"},   {"烈光斩", "100", "0", "1"},       {"护心罩", "100", "0", "1"},
    {"玄风逆神诀", "100", "0", "1"},   {"万剑之意", "300", "1", "10"},    {"裂空斩", "300", "1", "10"},
    {"混元心法", "300", "1", "10"},    {"天绝神刀", "300", "1", "10"},    {"霸风魔斩", "600", "2", "20"},
    {"烈火连斩", "600", "2", "20"},    {"龙魂擎天", "600", "2", "20"},    {"化血术", "600", "2", "20"},
    {"破军沧云斩", "1000", "3", "30"}, {"乾坤护体术", "1000", "3", "30"}, {"虎威九斩", "1000", "3", "30"},
    {"轮回炼劲", "1000", "3", "30"},   {"轮回神气", "1500", "4", "45"},   {"剑仙九霆", "1500", "4", "45"},
    {"碎冰九斩", "1500", "4", "45"},   {"混天诀", "1500", "4", "45"},     {"苍鹰枪法", "2500", "5", "60"},
    {"狂暴", "2500", "5", "60"},       {"凤翔诀", "2500", "5", "60"},
};
constexpr std::string_view kTier1[] = {"天云二式", "烈光神魔斩", "烈光斩",   "护心罩",  "玄风逆神诀",
                                       "万剑之意", "裂空斩",     "混元心法", "天绝神刀"};
constexpr std::string_view kTier2[] = {"吐纳剑法", "化血术",   "破军沧云斩", "乾坤护体术", "虎威九斩", "轮回炼劲",
                                       "轮回神气", "剑仙九霆", "碎冰九斩",   "混天诀",     "苍鹰枪法", "狂暴"};
// Seven of these eight names also stand in kTier2 and only 清风诀 is new, so renaming a shared one
// means changing both lists.
constexpr std::string_view kTier3[] = {"清风诀",   "轮回炼劲", "轮回神气", "剑仙九霆",
                                       "碎冰九斩", "混天诀",   "苍鹰枪法", "狂暴"};

}  // namespace

MissionTplD::MissionTplD(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
  AddRewardTier(3, kTier3);
}

std::string MissionTplD::RankTitle(int rank) {
  // There are six titles but five parameter texts: rank 5 gets kTitleT5b here, while ParamText(5)
  // already falls back to kParamPx.
  return TitleAt({kTitleT0, kTitleT1, kTitleT2, kTitleT3, kTitleT4, kTitleT5b}, kTitleTx, rank);
}

std::string MissionTplD::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4c}, kParamPx, rank);
}

}  // namespace game
