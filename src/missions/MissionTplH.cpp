/*
 * Sets up a sect home that also has goods for two shops. The constructor registers lookups,
 * leader, teachings, shop lists and two reward tiers with MissionTplBase; Keys turns the constant
 * shop arrays into the list type the shop calls are given.
 */
#include "missions/MissionTplH.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"飘云身法", "100", "0", "1"},   {"碎冰九斩", "100", "0", "1"},   {"轮回炼劲", "300", "1", "10"},
    {"飞燕踏雪", "300", "1", "10"},  {"御燕飘雪", "600", "2", "20"},  {"一线惊天", "600", "2", "20"},
    {"云龙息", "1000", "3", "30"},   {"归元二式", "1000", "3", "30"}, {"移魂术", "1500", "4", "45"},
    {"百叶归尘", "1500", "4", "45"}, {"玄阴劲势", "2500", "5", "60"}, {"游仙踪影", "2500", "5", "60"},
};
constexpr std::string_view kShopZZ[] = {"金银花", "枸杞", "女儿红", "龙井", "碧螺春", "灵芝", "何首乌", "川贝", "天麻"};
constexpr std::string_view kShopZyj[] = {"清心丹", "寒玉散", "黑玉断续膏", "天香解毒丸", "醒神丹", "玄冰散",
                                         "迷魂酒", "醉仙酿", "十里香",     "百日醉",     "千日醉", "金疮药"};
constexpr std::string_view kTier1[] = {"吐纳剑法", "飘云身法", "碎冰九斩", "轮回炼劲",
                                       "飞燕踏雪", "御燕飘雪", "一线惊天", "飘云身法"};
// 云龙息 opens and closes the taught part of the list, so the eight entries hold seven names, just as
// 飘云身法 is doubled in kTier1.
constexpr std::string_view kTier2[] = {"清风诀",   "云龙息",   "归元二式", "移魂术",
                                       "百叶归尘", "玄阴劲势", "游仙踪影", "云龙息"};

// Builds the list from the iterator pair, so the constant arrays can be of any length: kShopZZ
// gives nine keys, kShopZyj twelve, and an empty span an empty list.
BtlInfo::KeyList Keys(std::span<const std::string_view> names) { return {names.begin(), names.end()}; }

}  // namespace

MissionTplH::MissionTplH(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddShopZZ(Keys(kShopZZ));
  AddShopZyj(Keys(kShopZyj));
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
}

std::string MissionTplH::RankTitle(int rank) {
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3, kTitleT4b}, kTitleTx, rank);
}

std::string MissionTplH::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4c}, kParamPx, rank);
}

}  // namespace game
