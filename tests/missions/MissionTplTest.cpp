// The sects' homes: members and random picks, exam opponents, the leader, tier rewards and
// the rank texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data/Bag.h"
#include "data/GoalKeys.h"
#include "data/ItemData.h"
#include "missions/ChallengeKindRows.h"
#include "missions/MissionTplA.h"
#include "missions/MissionTplB.h"
#include "missions/MissionTplC.h"
#include "missions/MissionTplD.h"
#include "missions/MissionTplE.h"
#include "missions/MissionTplF.h"
#include "missions/MissionTplG.h"
#include "missions/MissionTplH.h"
#include "missions/MissionTplI.h"
#include "missions/MissionTplJ.h"
#include "missions/MissionTplK.h"
#include "missions/MissionTplL.h"
#include "missions/MissionTplM.h"
#include "skills/TJEnumLookup.h"
#include "story/TaskTestSupport.h"
#include "world/PersonFactory.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using Type = BtlInfo::Type;

// Homes read the player's day, sect and rank while they are constructed, so tests set these first.
// A later change shows only in what is worked out on call, such as BuildOpponentList, SetLeader
// and GetTitle.
class MissionTplTest : public TaskFixture {
 protected:
  void SetUp() override {
    // The base creates the controller and the hero that the next lines use. The hero needs a bag
    // because tier rewards are put into it.
    TaskFixture::SetUp();
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl);
    Hero().bag = std::make_shared<Bag>();
    Hero().isPlayerUnit = true;
  }
  UnitData& Hero() { return *ctl->playerData->hero; }
  std::string TipText() { return ctl->tipLayout->ContentText(); }
  // Picks may repeat a key, so this counts each occurrence.
  static long Count(const BtlInfo::KeyList& keys, const std::string& key) {
    return std::count(keys.begin(), keys.end(), key);
  }
  // The sect of the list with ten members.
  const std::string tenSect{SectMgr::kSectKeys[9]};
};

// A home knows no map city of its own: it records none (the map's city item that offers its
// battle hands it that city's record), so no stray record joins the player's cities.
TEST_F(MissionTplTest, AHomeMakesNoCityRecordOfItsOwn) {
  // Taken before any home exists, so a record added by either constructor shows up in the
  // comparison below.
  const size_t before = ctl->playerData->cities.size();
  for (const char* sect : {SectMgr::kSectKeys[1].data(), SectMgr::kSectKeys[2].data()}) {
    auto home = ChallengeKindRows::MakeSectHome(ctl, sect, BtlInfo::Type::GongDa);
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->cityInfo) << sect;
  }
  EXPECT_EQ(ctl->playerData->cities.size(), before);
  EXPECT_FALSE(ctl->playerData->cities.contains("0"));
}

TEST_F(MissionTplTest, AHomeOnTheFirstDayHasTenRandomPicksWithThreeToSixGenericKeys) {
  // The counts in this test rest on a sect of ten, so it stops here if the member list changes.
  ASSERT_EQ(SectMgr::GetInstanceSect().GetSectMembers(tenSect).size(), 10u);
  // Days 0 and 9 are the two ends of the early period; day 10 below is the first day after it.
  for (int day : {0, 9}) {
    Player().day = day;
    MissionTplD home(ctl, tenSect);
    EXPECT_EQ(home.randomPicks.size(), 10u);
    const long generic = Count(home.randomPicks, home.genericKey);
    // The picks are random, so only a range can be checked. Three generic keys are always
    // appended, which gives the minimum of 3; of the seven drawn before them up to three may be
    // generic too, which gives 6.
    EXPECT_GE(generic, 3);
    EXPECT_LE(generic, 6);
    EXPECT_TRUE(home.placeUnits->empty());  // a home visited as Normal has no place group
  }
  // Later every pick but the three appended is a member.
  Player().day = 10;
  // The picks are drawn in the constructor, so the new day needs a new home.
  MissionTplD later(ctl, tenSect);
  EXPECT_EQ(Count(later.randomPicks, later.genericKey), 3);
}

TEST_F(MissionTplTest, ASectWithoutMembersGetsAHomeOfGenericMembers) {
  // No sect has this name. The generic key is still built from it, and it fills all ten picks
  // because there is no member to draw.
  MissionTplA home(ctl, "无名小派");
  EXPECT_EQ(home.genericKey, BtlInfo::GenericKey("无名小派"));
  EXPECT_EQ(home.randomPicks.size(), 10u);
  EXPECT_EQ(Count(home.randomPicks, home.genericKey), 10);
  EXPECT_EQ(home.leaderKey, MissionTplA::kLeaderKey);
}

TEST_F(MissionTplTest, OccupantsByKind) {
  Player().day = 20;
  Hero().SetLevel(60);
  MissionTplD sneak(ctl, tenSect, Type::QianRu);
  EXPECT_EQ(sneak.placeUnits->size(), 16u);  // six generic keys and the ten members
  EXPECT_EQ(Count(*sneak.placeUnits, sneak.genericKey), 6);
  MissionTplD siege(ctl, tenSect, Type::GongDa);
  // Twelve generic keys and the ten members make 22, against six and ten for QianRu.
  EXPECT_EQ(siege.placeUnits->size(), 22u);
  EXPECT_EQ(Count(*siege.placeUnits, siege.genericKey), 12);
}

TEST_F(MissionTplTest, ExamOpponentsAreTwiceTheRankPlusThreeWithGenericKeysFirst) {
  Hero().menPai = tenSect;
  MissionTplD home(ctl, tenSect);
  for (int rank : {0, 4}) {
    Hero().sectRank = rank;
    const auto keys = home.BuildOpponentList();
    // Rank 0 gives 2 * 0 + 3 = 3 opponents, rank 4 gives 11.
    ASSERT_EQ(keys.size(), static_cast<size_t>(2 * rank + 3)) << rank;
    bool membersStarted = false;
    for (const std::string& key : keys) {
      if (key == home.genericKey) {
        EXPECT_FALSE(membersStarted) << "generic keys come first";
        // A generic key stands for no single member, so the rank check below is skipped for it.
        continue;
      }
      // From here on a generic key is out of order and fails the check above.
      membersStarted = true;
      auto person = PersonFactory::GetPersonFactory().MakePerson(key, "", 0, -1);
      ASSERT_TRUE(person);
      // Members whose value lies above the hero's rank must not be picked as opponents.
      EXPECT_LE(person->GetStoredInt47(), rank) << key;
    }
  }
}

TEST_F(MissionTplTest, TheHeroLeadingItsOwnSectBecomesTheLeaderAtTheTopRankOnly) {
  Hero().menPai = tenSect;
  // One below the top rank: the home built now still gets the leader of its own class.
  Hero().sectRank = 6;
  MissionTplD home(ctl, tenSect);
  EXPECT_EQ(home.leaderKey, MissionTplD::kLeaderKey);
  Hero().sectRank = 7;
  for (int sex : {1, 0}) {
    Hero().sex = sex;
    // The leader was settled in the constructor at rank 6, so it has to be set again for the new
    // rank. The class's own key goes in, and the hero's key takes its place.
    home.SetLeader(std::string(MissionTplD::kLeaderKey));
    EXPECT_EQ(home.leaderKey, sex != 0 ? MissionTplBase::kHeroLeaderKeyA : MissionTplBase::kHeroLeaderKeyB);
  }
  // Another sect's home keeps its leader.
  MissionTplB other(ctl, std::string(SectMgr::kSectKeys[8]));
  EXPECT_EQ(other.leaderKey, MissionTplB::kLeaderKey);
}

TEST_F(MissionTplTest, TierRewardsDrawRollsTimesDrawsAndCountThePieces) {
  // The goal's row can be looked up only once the task list exists.
  Defs().EnsureTaskList();
  auto goal = Defs().FindRow(GoalKeys::kMissionItems);
  ASSERT_TRUE(goal);
  const int before = goal->progress;
  Player().bonusC = 2;
  MissionTplD home(ctl, tenSect);
  // The first argument is the tier, the second the draws per roll, and bonusC gives the rolls: 2
  // rolls of 3 draws make 6 pieces. The goal moves by pieces, not by calls.
  EXPECT_EQ(home.GrantTierRewards(2, 3), 6);
  EXPECT_EQ(goal->progress - before, 6);
  // One tip line per distinct key, and each piece in the bag.
  const std::string tip = TipText();
  int lines = 0;
  int pieces = 0;
  for (const std::string& key : home.rewardTiers.at(2)) {
    const std::string id = key + std::string(MissionTplBase::kItemSuffix);
    // The separator is part of the search so that an id which is merely the beginning of a longer
    // one does not match.
    if (tip.find(id + std::string(MissionTplBase::kTipSeparator)) == std::string::npos) continue;
    if (auto item = Hero().bag->FindItemAnyList(id, 1)) pieces += item->GetStoredInt2();
  }
  for (char c : tip) lines += c == '\n';
  // Six draws of one key share a single line, and six different keys give six lines, so the count
  // can fall anywhere between.
  EXPECT_GE(lines, 1);
  EXPECT_LE(lines, 6);
  EXPECT_GT(pieces, 0);
}

TEST_F(MissionTplTest, AMissingTierIsAnEmptyRollAndTheHomeWithoutTierOneReadsTierTwo) {
  Player().bonusC = 1;
  MissionTplA none(ctl, "无名小派");
  // This home has no tiers at all, so nothing is drawn: the result is 0 and the tip says so.
  EXPECT_EQ(none.GrantTierRewards(1, 2), 0);
  EXPECT_EQ(TipText(), MissionTplBase::kEmptyRollTip);
  MissionTplI home(ctl, std::string(SectMgr::kSectKeys[4]));
  // The fallback is tested only if tier 1 is really absent. The call below then draws from tier 2
  // and returns 1 roll * 2 draws = 2.
  ASSERT_FALSE(home.rewardTiers.contains(1));
  EXPECT_EQ(home.GrantTierRewards(1, 2), 2);
  EXPECT_EQ(home.GrantTierRewards(2, 1), 1);
}

TEST_F(MissionTplTest, EveryHomeTeachesSkillsOfTheCatalogueAndRewardsRealItems) {
  const std::string sect = "无名小派";
  // Takes a temporary home of any class through the base, the number of teachings, and pairs of a
  // tier and its number of keys.
  auto check = [&](MissionTplBase&& home, size_t teachings, const std::vector<std::pair<int, size_t>>& tiers) {
    EXPECT_EQ(home.teachings.size(), teachings);
    for (const MissionEntry& entry : home.teachings) {
      // None is what the lookup gives for a name it does not know, so a misspelt skill fails here.
      EXPECT_NE(TJEnumLookup::GetTJEnum(entry.skillName), TJEnum::None) << entry.skillName;
    }
    // The equal size together with the contains check below rules out an extra tier as well as a
    // missing one.
    EXPECT_EQ(home.rewardTiers.size(), tiers.size());
    for (const auto& [tier, size] : tiers) {
      ASSERT_TRUE(home.rewardTiers.contains(tier));
      EXPECT_EQ(home.rewardTiers.at(tier).size(), size);
      for (const std::string& key : home.rewardTiers.at(tier)) {
        // A new bag for each key, so what an earlier item left behind cannot affect the result.
        // The tiers store keys without the suffix, which is added to form the item id.
        Bag bag;
        EXPECT_TRUE(bag.AddItemById(key + std::string(MissionTplBase::kItemSuffix), 1)) << key;
      }
    }
    EXPECT_EQ(home.rankBound, 4);
  };
  // The tier lists of two homes carry another test: MissionTplA has none, and MissionTplI starts
  // at tier 2.
  check(MissionTplA(ctl, sect), 18, {});
  check(MissionTplB(ctl, sect), 14, {{1, 11}, {2, 7}});
  check(MissionTplC(ctl, sect), 21, {{1, 9}, {2, 9}, {3, 8}});
  check(MissionTplD(ctl, sect), 23, {{1, 9}, {2, 12}, {3, 8}});
  check(MissionTplE(ctl, sect), 12, {{1, 8}, {2, 8}});
  check(MissionTplF(ctl, sect), 14, {{1, 8}, {2, 8}});
  check(MissionTplG(ctl, sect), 14, {{1, 10}, {2, 10}});
  check(MissionTplH(ctl, sect), 12, {{1, 8}, {2, 8}});
  check(MissionTplI(ctl, sect), 13, {{2, 10}, {3, 6}});
  check(MissionTplJ(ctl, sect), 11, {{1, 8}, {2, 6}});
  check(MissionTplK(ctl, sect), 10, {{1, 7}, {2, 6}});
  check(MissionTplL(ctl, sect), 23, {{1, 9}, {2, 12}, {3, 10}});
  check(MissionTplM(ctl, sect), 15, {{1, 6}, {2, 7}, {3, 8}});
  MissionTplA a(ctl, sect);
  EXPECT_EQ(a.shopZZ.size(), 18u);
  EXPECT_EQ(a.shopZyj.size(), 10u);
  MissionTplH h(ctl, sect);
  EXPECT_EQ(h.shopZZ.size(), 9u);
  EXPECT_EQ(h.shopZyj.size(), 12u);
}

TEST_F(MissionTplTest, TitleAndParameterTextFollowTheHerosRankWhenAsked) {
  MissionTplA a(ctl, "无名小派");
  MissionTplL l(ctl, "无名小派");
  struct Row {
    int rank;
    std::string_view titleA, paramA, titleL, paramL;
  };
  // The two homes differ outside the middle ranks: at -1 and 8 A falls back to its rank 0 texts,
  // while L has a title and parameter of its own there. At 7 A has a title but the rank 0
  // parameter.
  const Row rows[] = {
      {-1, MissionTplBase::kTitleT0, MissionTplBase::kParamP0, MissionTplBase::kTitleTl, MissionTplBase::kParamPl},
      {0, MissionTplBase::kTitleT0, MissionTplBase::kParamP0, MissionTplBase::kTitleT0, MissionTplBase::kParamP0},
      {3, MissionTplBase::kTitleT3, MissionTplBase::kParamP3, MissionTplBase::kTitleT3, MissionTplBase::kParamP3l},
      {5, MissionTplBase::kTitleT5, MissionTplBase::kParamP5, MissionTplBase::kTitleT5l, MissionTplBase::kParamPl},
      {7, MissionTplBase::kTitleT7, MissionTplBase::kParamP0, MissionTplBase::kTitleTl, MissionTplBase::kParamPl},
      {8, MissionTplBase::kTitleT0, MissionTplBase::kParamP0, MissionTplBase::kTitleTl, MissionTplBase::kParamPl},
  };
  for (const Row& row : rows) {
    // Neither home is built again, so the texts must be read from the rank at each call.
    Hero().sectRank = row.rank;
    EXPECT_EQ(a.GetTitle(), row.titleA) << row.rank;
    EXPECT_EQ(a.GetParamText(), row.paramA) << row.rank;
    EXPECT_EQ(l.GetTitle(), row.titleL) << row.rank;
    EXPECT_EQ(l.GetParamText(), row.paramL) << row.rank;
  }
  EXPECT_EQ(MissionTplC::RankTitle(6), MissionTplA::RankTitle(6));  // one label, one text
  EXPECT_EQ(MissionTplJ::RankTitle(3), MissionTplBase::kTitleTx);
  // The bare base, made without a controller or a sect, has no title to give.
  EXPECT_TRUE(MissionTplBase().GetTitle().empty());
}

}  // namespace
}  // namespace game::test
