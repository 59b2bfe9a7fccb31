#pragma once

// A sect's home as a battle description: who stands there, who may be met at random, the
// skills the sect teaches (its shop lists them), the reward keys of each tier, the leader,
// and the title and parameter text of each sect rank. The thirteen homes MissionTplA to
// MissionTplM fill it in; a home's rank titles are also read without a home object
// (RankTitle), through the sect manager.
//
//   MissionTplB home(ctl, "天山派", BtlInfo::Type::Normal);
//   auto keys = home.BuildOpponentList();  // the exam's opponents, generic keys first
//   home.GrantTierRewards(1, 2);           // two reward rolls of tier 1 into the hero's bag

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/SkillBookItem.h"
#include "missions/BtlInfo.h"

namespace game {

// One skill a sect teaches; the numbers are kept as the texts the shop panel reads.
struct MissionEntry {
  std::string skillName;
  std::string needRank;
  std::string cost;
  std::string needLevel;
};

class MissionTplBase : public BtlInfo {
 public:
  // A teaching as the homes' tables hold it: name, cost, rank, level.
  struct TeachingRow {
    std::string_view skillName;
    std::string_view cost;
    std::string_view needRank;
    std::string_view needLevel;
  };
  using LadderFn = std::string (*)(int);

  // ---- Fixed texts ----
  // A reward key with this suffix is the id of the item granted (the skill's fragment).
  static constexpr std::string_view kItemSuffix = SkillBookItem::kFragmentSuffix;
  static constexpr std::string_view kTipSeparator = "×";
  static constexpr std::string_view kTipLineEnd = "\n";
  // The home's leader when the hero heads its own sect: by the hero's sex (non-zero: first).
  static constexpr std::string_view kHeroLeaderKeyA = "tpl_女掌门_dizi";
  static constexpr std::string_view kHeroLeaderKeyB = "tpl_掌门_dizi";
  static constexpr int kMemberFloor = 7;
  static constexpr int kRandomPickCount = 7;
  static constexpr int kGenericPicks = 3;
  // Worlds of this clock value or less are on their first day: the first members stay home.
  static constexpr int kFirstDayClock = 9;

  // ---- Titles of the sect ranks; a title of one name reads the same at every home ----
  static constexpr std::string_view kTitleT0 = "弟子";
  static constexpr std::string_view kTitleT0c = "杂役弟子";
  static constexpr std::string_view kTitleT1 = "记名弟子";
  static constexpr std::string_view kTitleT2 = "内门弟子";
  static constexpr std::string_view kTitleT2b = "亲传弟子";
  static constexpr std::string_view kTitleT3 = "执事";
  static constexpr std::string_view kTitleT4 = "长老";
  static constexpr std::string_view kTitleT4b = "护法";
  static constexpr std::string_view kTitleT4l = "堂主";
  static constexpr std::string_view kTitleT5 = "大长老";
  static constexpr std::string_view kTitleT5b = "太上长老";
  static constexpr std::string_view kTitleT5l = "护教法王";
  static constexpr std::string_view kTitleT6 = "副掌门";
  static constexpr std::string_view kTitleT7 = "方丈";
  static constexpr std::string_view kTitleTb = "首座";
  static constexpr std::string_view kTitleTk = "寨主";
  static constexpr std::string_view kTitleTl = "教主";
  static constexpr std::string_view kTitleTx = "掌门";

  // ---- Parameter texts of the sect ranks (numbers joined by '_') ----
  static constexpr std::string_view kParamP0 = "0_0_1";
  static constexpr std::string_view kParamP1 = "50_1_1";
  static constexpr std::string_view kParamP2 = "120_2_2";
  static constexpr std::string_view kParamP3 = "200_3_2";
  static constexpr std::string_view kParamP4 = "320_4_3";
  static constexpr std::string_view kParamP5 = "480_5_3";
  static constexpr std::string_view kParamP3l = "240_3_3";
  static constexpr std::string_view kParamP4b = "360_4_3";
  static constexpr std::string_view kParamP4c = "300_4_2";
  static constexpr std::string_view kParamP4l = "400_5_4";
  static constexpr std::string_view kParamPb = "500_6_4";
  static constexpr std::string_view kParamPg = "560_6_4";
  static constexpr std::string_view kParamPl = "640_7_5";
  static constexpr std::string_view kParamPx = "800_8_5";

  // A home's rank text: the rank's row of its ladder, the top text past the last row.
  static std::string TitleAt(std::initializer_list<std::string_view> ladder, std::string_view top, int rank) {
    if (rank < 0 || rank >= static_cast<int>(ladder.size())) return std::string(top);
    return std::string(ladder.begin()[rank]);
  }

  // ---- Fields, in order ----
  std::vector<MissionEntry> teachings;
  // Tier -> reward keys; a key listed twice is drawn twice as often.
  std::map<int, KeyList> rewardTiers;
  std::string genericKey;
  int rankBound = 4;

  // An empty home (no place, no members).
  MissionTplBase() = default;
  // The home of a sect: occupants and random picks from its members, padded with generic
  // members to seven.
  MissionTplBase(GameCtl* ctl, const std::string& sectName, Type battleKind);

  // ---- Virtual slots ----
  // The title and parameter text of the hero's rank, read when asked.
  std::string GetTitle() override;
  std::string GetParamText() override;
  void AddOccupants(const KeyList& keys) override;
  // Shuffles the pool, appends its first count entries and three generic keys, shuffles.
  void FillRandomPicks(int count, bool allowed, const KeyList& pool) override;
  // The exam's 2 × rank + 3 opponents: the hero's sect's members of the hero's rank or
  // lower, last members first, then generic keys in front.
  virtual KeyList BuildOpponentList();

  // ---- Building ----
  void AddTeaching(const std::string& skillName, const std::string& cost, const std::string& needRank,
                   const std::string& needLevel);
  void AddTeachings(std::span<const TeachingRow> rows);
  // The key, unless this is the hero's own sect and the hero heads it.
  void SetLeader(const std::string& key);
  void AddRewardTier(int tier, const KeyList& keys);
  void AddRewardTier(int tier, std::span<const std::string_view> keys);
  // rolls × the player's draws per roll: keys drawn from the tier, granted as items to the
  // hero's bag, one tip line per key, the collection goal raised by the pieces. A tier the
  // home does not hold (after its tier shift) grants nothing and shows the empty-roll tip.
  // Returns the pieces.
  int GrantTierRewards(int tier, int rolls);
  static constexpr std::string_view kEmptyRollTip = "此次没有获得任何奖励";
  void ShuffleHead(int n);
  void ClearOccupants();

 protected:
  // Set by each home: its ladders of titles and parameter texts.
  LadderFn titleOf = nullptr;
  LadderFn paramOf = nullptr;
  // Added to the tier asked for: a home whose lists start one tier higher reads them so.
  int tierShift = 0;
};

}  // namespace game
