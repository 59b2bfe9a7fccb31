/*
 * Sets up a sect home whose teachings are split over two reward tiers; the constructor passes
 * everything to MissionTplBase, which reaches the rank texts through the stored titleOf and
 * paramOf.
 */
#include "missions/MissionTplF.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"落雨如织剑", "100", "0", "1"},   {"沧月剑意", "100", "0", "1"},     {"天罡金钟", "100", "0", "1"},
    {"天元九剑", "300", "1", "10"},    {"天罗紫霞剑", "300", "1", "10"},  {"剑仙九霆", "600", "2", "20"},
    {"吐纳剑法", "600", "2", "20"},    {"疾风剑法", "1000", "3", "30"},   {"紫萍剑法", "1000", "3", "30"},
    {"三绝剑法", "1000", "3", "30"},   {"追魄十方剑", "1500", "4", "45"}, {"天云二式", "1500", "4", "45"},
    {"太一三清剑", "2500", "5", "60"}, {"孤雁穿秋破", "2500", "5", "60"},
};
constexpr std::string_view kTier1[] = {"清风诀",   "落雨如织剑", "沧月剑意", "天罡金钟",
                                       "天元九剑", "天罗紫霞剑", "剑仙九霆", "吐纳剑法"};
// 天云二式 is listed twice, so eight entries make seven names. These are exactly the teachings of the
// "1000", "1500" and "2500" rows.
constexpr std::string_view kTier2[] = {"天云二式",   "疾风剑法", "紫萍剑法",   "三绝剑法",
                                       "追魄十方剑", "天云二式", "太一三清剑", "孤雁穿秋破"};

}  // namespace

MissionTplF::MissionTplF(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
}

std::string MissionTplF::RankTitle(int rank) {
  // The title list is one shorter than the parameter list: rank 4 already has the fallback
  // kTitleTx, but still its own parameter text, kParamP4.
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3}, kTitleTx, rank);
}

std::string MissionTplF::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4}, kParamPx, rank);
}

}  // namespace game
