/*
 * Builds a sect home that teaches skills and hands out two reward tiers, while its static rank
 * ladders also serve callers that hold no home object.
 */
#include "missions/MissionTplB.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"破晓流风箭", "100", "0", "1"}, {"风云千落", "100", "0", "1"},     {"青龙心经", "100", "0", "1"},
    {"五行玄功", "300", "1", "10"},  {"赤霞道法", "300", "1", "10"},    {"明玉法身", "600", "2", "20"},
    {"撕裂", "600", "2", "20"},      {"烈光神魔斩", "1000", "3", "30"}, {"冰肌真气", "1000", "3", "30"},
    {"吸星咒", "1000", "3", "30"},   {"九阳流光剑", "1500", "4", "45"}, {"金刚护劲", "1500", "4", "45"},
    {"迷影身法", "2500", "5", "60"}, {"破魔流星掌", "2500", "5", "60"},
};
// The first three keys after 吐纳剑法 are listed again at the end, so each of them is drawn with a
// chance of 2 in 11 against 1 in 11 for the others.
constexpr std::string_view kTier1[] = {"吐纳剑法", "破晓流风箭", "风云千落",   "青龙心经", "五行玄功", "赤霞道法",
                                       "明玉法身", "撕裂",       "破晓流风箭", "风云千落", "青龙心经"};
constexpr std::string_view kTier2[] = {"清风诀",     "烈光神魔斩", "冰肌真气", "吸星咒",
                                       "九阳流光剑", "金刚护劲",   "迷影身法"};

}  // namespace

MissionTplB::MissionTplB(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
}

// Four rows: rank 3 reads kTitleT3, rank 4 and above the top title.
std::string MissionTplB::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3}, kTitleTb, rank);
}

// One row longer than the titles, so rank 4 still has its own text and the top text starts at rank
// 5.
std::string MissionTplB::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4b}, kParamPb, rank);
}

}  // namespace game
