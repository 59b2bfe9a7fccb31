/*
 * Sets up a sect home with 23 teachings and three reward tiers. The constructor registers them
 * with MissionTplBase together with the leader and the two rank lookups, which depend on the rank
 * alone.
 */
#include "missions/MissionTplL.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"醉拳", "100", "0", "1"},         {"七劲拳", "100", "0", "1"},       {"黑煞拳", "100", "0", "1"},
    {"沧月拳", "100", "0", "1"},       {"火虎神拳", "300", "1", "10"},    {"通背拳", "300", "1", "10"},
    {"乾坤逆转", "300", "1", "10"},    {"阴毒爪", "300", "1", "10"},      {"轮回炼劲", "600", "2", "20"},
    {"月影箭", "600", "2", "20"},      {"穿空一箭", "600", "2", "20"},    {"凤翔诀", "600", "2", "20"},
    {"追魄十方剑", "1000", "3", "30"}, {"一线惊天", "1000", "3", "30"},   {"迷影身法", "1000", "3", "30"},
    {"孤影掌", "1000", "3", "30"},     {"破军沧云斩", "1500", "4", "45"}, {"剑心魔功", "1500", "4", "45"},
    {"开阳明光拳", "1500", "4", "45"}, {"烈光神魔斩", "1500", "4", "45"}, {"明玉法身", "2500", "5", "60"},
    {"御燕飘雪", "2500", "5", "60"},   {"游仙踪影", "2500", "5", "60"},
};
constexpr std::string_view kTier1[] = {"清风诀",   "醉拳",   "七劲拳",   "黑煞拳", "沧月拳",
                                       "火虎神拳", "通背拳", "乾坤逆转", "阴毒爪"};
// 凤翔诀 and 追魄十方剑 are listed again at the end, so twelve entries are ten names. The other three
// "600" teachings, 轮回炼劲, 月影箭 and 穿空一箭, are in no tier.
constexpr std::string_view kTier2[] = {"天云二式",   "凤翔诀",   "追魄十方剑", "一线惊天",   "迷影身法", "孤影掌",
                                       "破军沧云斩", "剑心魔功", "开阳明光拳", "烈光神魔斩", "凤翔诀",   "追魄十方剑"};
// Five names are shared with kTier2, from 孤影掌 to 烈光神魔斩, and 孤影掌 stands twice; all three "2500"
// teachings appear only in this tier.
constexpr std::string_view kTier3[] = {"吐纳剑法",   "孤影掌",   "破军沧云斩", "剑心魔功", "开阳明光拳",
                                       "烈光神魔斩", "明玉法身", "御燕飘雪",   "游仙踪影", "孤影掌"};

}  // namespace

MissionTplL::MissionTplL(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
  AddRewardTier(3, kTier3);
}

std::string MissionTplL::RankTitle(int rank) {
  // Rank 5 has its own title, kTitleT5l, but no parameter text of its own, so ParamText(5) returns
  // kParamPl.
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3, kTitleT4l, kTitleT5l}, kTitleTl, rank);
}

std::string MissionTplL::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3l, kParamP4l}, kParamPl, rank);
}

}  // namespace game
