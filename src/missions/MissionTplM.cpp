/*
 * Sets up a sect home with teachings, two shop lists and three reward tiers. Everything is
 * registered with MissionTplBase in the constructor; the arrays are constant, and Keys converts
 * the shop ones into key lists on the way.
 */
#include "missions/MissionTplM.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"凤翔诀", "100", "0", "1"},      {"沧溟心法", "100", "0", "1"},   {"追魂箭", "100", "0", "1"},
    {"霸风魔斩", "300", "1", "10"},   {"剑仙九霆", "300", "1", "10"},  {"苍鹰枪法", "600", "2", "20"},
    {"破魔流星掌", "600", "2", "20"}, {"清风诀", "600", "2", "20"},    {"逍遥流星功", "1000", "3", "30"},
    {"冰肌真气", "1000", "3", "30"},  {"御物", "1500", "4", "45"},     {"银河落石", "1500", "4", "45"},
    {"明玉法身", "1500", "4", "45"},  {"天云二式", "2500", "5", "60"}, {"翻天罡气", "2500", "5", "60"},
};
constexpr std::string_view kShopZZ[] = {"灵芝",   "何首乌", "川贝", "天麻", "三七",   "鹿茸", "雪莲", "黄芪", "茯苓",
                                        "桂花糕", "竹叶青", "馒头", "烧饼", "肉包子", "腊肉", "甘草", "当归", "金银花"};
constexpr std::string_view kShopZyj[] = {"玄冰散", "迷魂酒", "醉仙酿", "十里香", "百日醉",    "千日醉",
                                         "金疮药", "解毒丹", "清心丹", "寒玉散", "黑玉断续膏"};
// 天云二式 is in this lowest tier although its teaching row is one of the two "2500" ones, and it
// returns in kTier3; tiers do not strictly follow the rows.
constexpr std::string_view kTier1[] = {"天云二式", "凤翔诀", "沧溟心法", "追魂箭", "霸风魔斩", "剑仙九霆"};
constexpr std::string_view kTier2[] = {"吐纳剑法", "清风诀", "逍遥流星功", "冰肌真气", "御物", "银河落石", "明玉法身"};
// 御物 and 银河落石 are listed twice, so eight entries are six names. Four of these are also in kTier2.
constexpr std::string_view kTier3[] = {"清风诀",   "御物",     "银河落石", "明玉法身",
                                       "天云二式", "翻天罡气", "御物",     "银河落石"};

// Takes a span so that arrays of different lengths, here 18 and 11 names, go through one function.
BtlInfo::KeyList Keys(std::span<const std::string_view> names) { return {names.begin(), names.end()}; }

}  // namespace

MissionTplM::MissionTplM(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddShopZZ(Keys(kShopZZ));
  AddShopZyj(Keys(kShopZyj));
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
  AddRewardTier(3, kTier3);
}

std::string MissionTplM::RankTitle(int rank) {
  // Rank 5 ends the title list with kTitleT5b, one step beyond the parameter list, where rank 5
  // already falls back to kParamPx.
  return TitleAt({kTitleT0c, kTitleT1, kTitleT2, kTitleT3, kTitleT4, kTitleT5b}, kTitleTx, rank);
}

std::string MissionTplM::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4b}, kParamPx, rank);
}

}  // namespace game
