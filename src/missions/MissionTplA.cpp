/*
 * Builds one sect's home by running the base constructor, which fills the occupants and random
 * picks, and then adding teachings, two shop lists and the rank ladders. No reward tier is added
 * here, so GrantTierRewards finds no list for this home unless one is added later.
 */
#include "missions/MissionTplA.h"

namespace game {

namespace {

// Each row reads name, cost, needed rank, needed level: 紫萍剑法 costs 300 and needs rank 1 and level
// 10.
constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"金刚拳", "100", "0", "1"},       {"霸世神魔拳", "100", "0", "1"}, {"霸风魔斩", "100", "0", "1"},
    {"紫萍剑法", "300", "1", "10"},    {"魔刀咒", "300", "1", "10"},    {"风云千落", "300", "1", "10"},
    {"御燕飘雪", "600", "2", "20"},    {"赤霞道法", "600", "2", "20"},  {"追魄十方剑", "600", "2", "20"},
    {"阴阳秘术", "1000", "3", "30"},   {"冥符咒", "1000", "3", "30"},   {"轮回神气", "1000", "3", "30"},
    {"破魔流星掌", "1500", "4", "45"}, {"龙魂擎天", "1500", "4", "45"}, {"沧月剑意", "1500", "4", "45"},
    {"剑仙九霆", "2500", "5", "60"},   {"通背拳", "2500", "5", "60"},   {"开阳明光拳", "2500", "5", "60"},
};
constexpr std::string_view kShopZZ[] = {"竹叶青", "馒头",   "烧饼", "肉包子", "腊肉", "甘草",
                                        "当归",   "金银花", "枸杞", "女儿红", "龙井", "碧螺春",
                                        "灵芝",   "何首乌", "川贝", "天麻",   "三七", "鹿茸"};
constexpr std::string_view kShopZyj[] = {"迷魂酒", "醉仙酿", "十里香", "百日醉", "千日醉",
                                         "金疮药", "解毒丹", "清心丹", "寒玉散", "黑玉断续膏"};

BtlInfo::KeyList Keys(std::span<const std::string_view> names) { return {names.begin(), names.end()}; }

}  // namespace

MissionTplA::MissionTplA(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  // This home's leader stays whoever leads the sect.
  leaderKey = std::string(kLeaderKey);
  AddTeachings(kTeachings);
  AddShopZZ(Keys(kShopZZ));
  AddShopZyj(Keys(kShopZyj));
}

// Ranks 0 to 7 read their own row; any other rank, such as -1 or 8, reads the same text as rank 0.
std::string MissionTplA::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2, kTitleT3, kTitleT4, kTitleT5, kTitleT6, kTitleT7}, kTitleT0, rank);
}

// Six rows, so ranks 0 to 5 have their own text and others get kParamP0.
std::string MissionTplA::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4, kParamP5}, kParamP0, rank);
}

}  // namespace game
