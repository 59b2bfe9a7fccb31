/*
 * Sets up a sect home with two reward tiers from constant tables, and supplies its rank texts. The
 * tables are handed over once, in the constructor.
 */
#include "missions/MissionTplG.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"孤影掌", "100", "0", "1"},       {"霜月神掌", "100", "0", "1"},   {"十方沧雨掌", "100", "0", "1"},
    {"千毒爪", "300", "1", "10"},      {"枯叶旋掌", "300", "1", "10"},  {"千叠连绵掌", "600", "2", "20"},
    {"断念魔枪诀", "600", "2", "20"},  {"灵猿爪", "1000", "3", "30"},   {"烈光神魔斩", "1000", "3", "30"},
    {"青龙心经", "1000", "3", "30"},   {"沧月剑意", "1500", "4", "45"}, {"青阳罡气", "1500", "4", "45"},
    {"破晓流风箭", "2500", "5", "60"}, {"七星追月", "2500", "5", "60"},
};
// The last two entries repeat the second and third, so ten entries are eight names; kTier2 is
// built the same way. Removing the repeats would change the length of the list that AddRewardTier
// receives.
constexpr std::string_view kTier1[] = {"天云二式", "孤影掌",     "霜月神掌",   "十方沧雨掌", "千毒爪",
                                       "枯叶旋掌", "千叠连绵掌", "断念魔枪诀", "孤影掌",     "霜月神掌"};
constexpr std::string_view kTier2[] = {"吐纳剑法", "灵猿爪",     "烈光神魔斩", "青龙心经", "沧月剑意",
                                       "青阳罡气", "破晓流风箭", "七星追月",   "灵猿爪",   "烈光神魔斩"};

}  // namespace

MissionTplG::MissionTplG(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
}

std::string MissionTplG::RankTitle(int rank) {
  // The fallback is kTitleTb and the one below is kParamPg, so ranks outside 0 to 4 read
  // differently here than in homes that use kTitleTx and kParamPx.
  return TitleAt({kTitleT0c, kTitleT1, kTitleT2, kTitleT3, kTitleT4}, kTitleTb, rank);
}

std::string MissionTplG::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4b}, kParamPg, rank);
}

}  // namespace game
