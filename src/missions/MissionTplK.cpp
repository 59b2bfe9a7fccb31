/*
 * Sets up a sect home with ten teachings and two reward tiers, all registered by the constructor,
 * and looks up its rank texts by number.
 */
#include "missions/MissionTplK.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"明玉法身", "100", "0", "1"},  {"惊鸣神箭", "100", "0", "1"},  {"御物", "300", "1", "10"},
    {"迷影身法", "300", "1", "10"}, {"阴阳秘术", "600", "2", "20"}, {"明玉金刚", "1000", "3", "30"},
    {"吸星咒", "1000", "3", "30"},  {"旋风箭", "1500", "4", "45"},  {"月影箭", "1500", "4", "45"},
    {"流光箭", "2500", "5", "60"},
};
// 明玉法身 stands second and last, so the seven entries are six names; kTier2 has no repeats.
constexpr std::string_view kTier1[] = {"吐纳剑法", "明玉法身", "惊鸣神箭", "御物", "迷影身法", "阴阳秘术", "明玉法身"};
constexpr std::string_view kTier2[] = {"清风诀", "明玉金刚", "吸星咒", "旋风箭", "月影箭", "流光箭"};

}  // namespace

MissionTplK::MissionTplK(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
}

std::string MissionTplK::RankTitle(int rank) {
  // Four titles face five parameter texts, so rank 4 takes the fallback kTitleTk while
  // ParamText(4) still returns its own kParamP4b.
  return TitleAt({kTitleT0, kTitleT1, kTitleT2b, kTitleT3}, kTitleTk, rank);
}

std::string MissionTplK::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4b}, kParamPb, rank);
}

}  // namespace game
