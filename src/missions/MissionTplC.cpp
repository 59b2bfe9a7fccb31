/*
 * Builds a sect home with teachings, two shop lists and three reward tiers. The base constructor
 * has already placed the members when this one runs, and the tables here are constant data copied
 * into the home's own lists. Rank texts come from static ladders that the base calls through
 * function pointers.
 */
#include "missions/MissionTplC.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"炼狱气法", "100", "0", "1"},   {"破魔流星掌", "100", "0", "1"}, {"满天花雨", "100", "0", "1"},
    {"寒星飞镖", "100", "0", "1"},   {"天玄心法", "300", "1", "10"},  {"天绝神刀", "300", "1", "10"},
    {"月影箭", "300", "1", "10"},    {"霜月神掌", "600", "2", "20"},  {"暴走", "600", "2", "20"},
    {"爆裂", "600", "2", "20"},      {"天音护阵", "600", "2", "20"},  {"逍遥七剑", "1000", "3", "30"},
    {"穿天神箭", "1000", "3", "30"}, {"混元心法", "1000", "3", "30"}, {"沧溟心法", "1500", "4", "45"},
    {"苍鹰枪法", "1500", "4", "45"}, {"一线惊天", "1500", "4", "45"}, {"迷影身法", "1500", "4", "45"},
    {"玄阴劲势", "2500", "5", "60"}, {"剑仙九霆", "2500", "5", "60"}, {"天云二式", "2500", "5", "60"},
};
constexpr std::string_view kShopZZ[] = {"烧饼", "肉包子", "腊肉", "甘草",   "当归", "金银花", "枸杞", "女儿红",
                                        "龙井", "碧螺春", "灵芝", "何首乌", "川贝", "天麻",   "三七"};
constexpr std::string_view kShopZyj[] = {"十里香", "百日醉",     "千日醉",     "金疮药", "解毒丹", "清心丹",
                                         "寒玉散", "黑玉断续膏", "天香解毒丸", "醒神丹", "玄冰散"};
constexpr std::string_view kTier1[] = {"清风诀",   "炼狱气法", "破魔流星掌", "满天花雨", "寒星飞镖",
                                       "天玄心法", "天绝神刀", "月影箭",     "霜月神掌"};
// Shares five keys with the third tier, among them 天云二式 and 沧溟心法, so those can be drawn from
// either.
constexpr std::string_view kTier2[] = {"天云二式", "天音护阵", "逍遥七剑", "穿天神箭", "混元心法",
                                       "沧溟心法", "苍鹰枪法", "一线惊天", "迷影身法"};
constexpr std::string_view kTier3[] = {"吐纳剑法", "沧溟心法", "苍鹰枪法", "一线惊天",
                                       "迷影身法", "玄阴劲势", "剑仙九霆", "天云二式"};

// Copies the views into the owned strings that a KeyList holds.
BtlInfo::KeyList Keys(std::span<const std::string_view> names) { return {names.begin(), names.end()}; }

}  // namespace

MissionTplC::MissionTplC(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  // Has to follow the base constructor, because SetLeader compares the hero's sect with placeName.
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddShopZZ(Keys(kShopZZ));
  AddShopZyj(Keys(kShopZyj));
  // tierShift is left at 0 here, so the tier numbers match those passed to GrantTierRewards.
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
  AddRewardTier(3, kTier3);
}

// Seven rows: rank 6 reads kTitleT6, and rank 7 or a negative rank reads kTitleTx.
std::string MissionTplC::RankTitle(int rank) {
  return TitleAt({kTitleT0c, kTitleT1, kTitleT2, kTitleT3, kTitleT4, kTitleT5b, kTitleT6}, kTitleTx, rank);
}

// Five rows, two fewer than the titles, so ranks 5 and 6 already read the top text, 800_8_5.
std::string MissionTplC::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4}, kParamPx, rank);
}

}  // namespace game
