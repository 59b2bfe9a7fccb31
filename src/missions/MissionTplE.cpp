/*
 * Sets up a sect home with two reward tiers: the constructor hands the lookups, the leader and the
 * tables below to MissionTplBase, and the two static functions turn a rank into its texts.
 */
#include "missions/MissionTplE.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"玄机神算术", "100", "0", "1"}, {"淬毒", "100", "0", "1"},      {"明玉神功", "300", "1", "10"},
    {"赤霞道法", "300", "1", "10"},  {"穿天神箭", "600", "2", "20"}, {"寒烟迷剑", "600", "2", "20"},
    {"阴毒爪", "1000", "3", "30"},   {"驭毒咒", "1000", "3", "30"},  {"暮雨散掌", "1500", "4", "45"},
    {"鹤影爪", "1500", "4", "45"},   {"魔刀咒", "2500", "5", "60"},  {"归元二式", "2500", "5", "60"},
};
// Holds the teachings from "100" to "600" plus 吐纳剑法, which is not taught here. 玄机神算术 stands twice,
// so the eight entries are seven different names.
constexpr std::string_view kTier1[] = {"吐纳剑法", "玄机神算术", "淬毒",     "明玉神功",
                                       "赤霞道法", "穿天神箭",   "寒烟迷剑", "玄机神算术"};
constexpr std::string_view kTier2[] = {"清风诀", "阴毒爪", "驭毒咒",   "暮雨散掌",
                                       "鹤影爪", "魔刀咒", "归元二式", "阴毒爪"};

}  // namespace

MissionTplE::MissionTplE(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
}

std::string MissionTplE::RankTitle(int rank) {
  // Ranks 0 to 4 pick from the list, so rank 4 gives kTitleT4b; rank 5 or -1 gives kTitleTx.
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3, kTitleT4b}, kTitleTx, rank);
}

std::string MissionTplE::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4}, kParamPx, rank);
}

}  // namespace game
