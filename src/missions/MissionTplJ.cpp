/*
 * Sets up a sect home with two reward tiers from the tables below and gives the texts of its
 * ranks; the constructor does all the registering with MissionTplBase.
 */
#include "missions/MissionTplJ.h"

namespace game {

namespace {

constexpr MissionTplBase::TeachingRow kTeachings[] = {
    {"流年剑诀", "100", "0", "1"},   {"天云二式", "100", "0", "1"},     {"轮回炼劲", "300", "1", "10"},
    {"天玄心法", "300", "1", "10"},  {"霸风魔斩", "600", "2", "20"},    {"魔刀咒", "600", "2", "20"},
    {"枯叶旋掌", "1000", "3", "30"}, {"破魔流星掌", "1000", "3", "30"}, {"醉拳", "1500", "4", "45"},
    {"暴走", "1500", "4", "45"},     {"风云千落", "2500", "5", "60"},
};
// 天云二式 stands three times and 流年剑诀 twice, so eight entries are only five names.
constexpr std::string_view kTier1[] = {"天云二式", "流年剑诀", "天云二式", "轮回炼劲",
                                       "天玄心法", "霸风魔斩", "流年剑诀", "天云二式"};
constexpr std::string_view kTier2[] = {"吐纳剑法", "魔刀咒", "枯叶旋掌", "破魔流星掌", "醉拳", "暴走"};

}  // namespace

MissionTplJ::MissionTplJ(GameCtl* ctl, const std::string& sectName, Type battleKind)
    : MissionTplBase(ctl, sectName, battleKind) {
  titleOf = &RankTitle;
  paramOf = &ParamText;
  SetLeader(std::string(kLeaderKey));
  AddTeachings(kTeachings);
  AddRewardTier(1, kTier1);
  AddRewardTier(2, kTier2);
}

// Only ranks 0 to 2 have a title of their own. Ranks 3 and 4 get kTitleTx here but still find
// kParamP3 and kParamP4 in ParamText.
std::string MissionTplJ::RankTitle(int rank) { return TitleAt({kTitleT0, kTitleT1, kTitleT2b}, kTitleTx, rank); }

std::string MissionTplJ::ParamText(int rank) {
  return TitleAt({kParamP0, kParamP1, kParamP2, kParamP3, kParamP4}, kParamPx, rank);
}

}  // namespace game
