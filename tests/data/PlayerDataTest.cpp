/*
 * Checks the arithmetic of the player record: capped resources, payment by key, rank points,
 * treasure tiers, counters, and the test of owner and version. Rules that several fields share run
 * as tables of cases over pointers to members, with a new record for each case so that no total
 * carries over. A MessageRecorder counts the update messages, which shows whether a call reported
 * a change. Task definitions and the version text are shared by the whole program, so tests that
 * depend on them set them first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DataTestSupport.h"
#include "core/GameGlobals.h"
#include "core/TipLayout.h"
#include "data/PlayerData.h"
#include "data/ResourceKeys.h"
#include "data/UnitData.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "story/Task.h"
#include "story/TaskDefs.h"

namespace game::test {
namespace {

using Type = MsgCenter::Type;

TEST(PlayerDataStartTest, NewRecordHasItsStartValuesAndCaps) {
  PlayerData d;
  EXPECT_EQ(d.resYl, 1000);
  EXPECT_EQ(d.resTimed, 0);
  EXPECT_EQ(d.sed, 60);
  EXPECT_EQ(d.rankStep, 600);
  EXPECT_EQ(d.mzwwMax, 200);
  EXPECT_EQ(d.cityEventTimer, 96);
  EXPECT_EQ(d.namePoolIndex, -1);
  EXPECT_TRUE(d.followersJoin);
  EXPECT_TRUE(d.firstWavePending);
  EXPECT_EQ(d.saveVersion, GameGlobals::versionText);
  EXPECT_EQ(d.GetResource1Cap(), 5000);
  EXPECT_EQ(d.GetResource5Cap(), 1000);
  // The cap grows with the level: 5000 at level 0 and 8000 at level 3 fit 1000 a level, while the
  // timed resource goes from 1000 at level 1 to 2500 at level 4, which fits 500 a level.
  d.lvMc = 3;
  d.lvTimed = 4;
  EXPECT_EQ(d.GetResource3Cap(), 8000);
  EXPECT_EQ(d.GetResource5Cap(), 2500);
  for (int f : d.onceFlags) EXPECT_EQ(f, 0);
}

// The five capped adders share one rule; run every case on each of them.
struct CappedAdder {
  const char* name;
  std::function<int(PlayerData&, int, bool)> add;
  int PlayerData::*field;
  int cap;  // at level 0 (resTimed: level 1)
};

// The lambdas give five differently named methods one signature, so the loop below can pair each
// with the field it must change.
const CappedAdder kAdders[] = {
    {"resYl", [](PlayerData& d, int a, bool f) { return d.AddStoredInt1Capped(a, f); }, &PlayerData::resYl, 5000},
    {"resSw", [](PlayerData& d, int a, bool f) { return d.AddStoredInt2Capped(a, f); }, &PlayerData::resSw, 5000},
    {"resMc", [](PlayerData& d, int a, bool f) { return d.AddStoredInt3Capped(a, f); }, &PlayerData::resMc, 5000},
    {"resYc", [](PlayerData& d, int a, bool f) { return d.AddStoredInt4Capped(a, f); }, &PlayerData::resYc, 5000},
    {"resTimed", [](PlayerData& d, int a, bool f) { return d.AddStoredInt17Capped(a, f); }, &PlayerData::resTimed,
     1000},
};

struct CapCase {
  const char* what;
  // A positive number lies above the cap and a negative one below it, whatever the name suggests;
  // endBelowCap counts the same way.
  int startBelowCap;  // start value relative to the cap
  int amount;
  bool force;
  int endBelowCap;  // expected value relative to the cap
  bool posts;
};

// An unforced gain at or over the cap is refused without a message, and one that crosses it is
// cut: 4995 + 10 stops at 5000. A total already above the cap is left there, not pulled down.
// Spending is never cut: 5050 - 80 gives 4970.
const CapCase kCapCases[] = {
    {"gain at the cap changes nothing", 0, 10, false, 0, false},
    {"zero at the cap changes nothing", 0, 0, false, 0, false},
    {"gain above the cap changes nothing", 50, 10, false, 50, false},
    {"gain crossing the cap stops at it", -5, 10, false, 0, true},
    {"gain below the cap passes", -100, 10, false, -90, true},
    {"forced gain passes the cap", 0, 10, true, 10, true},
    {"spend above the cap is applied in full", 50, -80, false, -30, true},
    {"spend at the cap is applied", 0, -1, false, -1, true},
};

TEST(PlayerDataCappedAddTest, EveryAdderFollowsTheCapRule) {
  for (const CappedAdder& adder : kAdders) {
    for (const CapCase& c : kCapCases) {
      SCOPED_TRACE(std::string(adder.name) + ": " + c.what);
      PlayerData d;
      MessageRecorder rec;
      d.*adder.field = adder.cap + c.startBelowCap;
      const int result = adder.add(d, c.amount, c.force);
      EXPECT_EQ(d.*adder.field, adder.cap + c.endBelowCap);
      // The adder returns the new total, not the amount that was taken in.
      EXPECT_EQ(result, d.*adder.field);
      EXPECT_EQ(rec.Count(Type::Zs_Update), c.posts ? 1 : 0);
    }
  }
}

// Costs and payouts by key: each key reaches its own field through the capped adder with
// the cap check off; paying takes nothing when the record is short.
TEST(PlayerDataResourceKeyTest, EachKeyReadsAddsAndPaysItsOwnField) {
  struct Row {
    std::string_view key;
    int PlayerData::*field;
  };
  const Row rows[] = {{ResourceKeys::kYl, &PlayerData::resYl},
                      {ResourceKeys::kSw, &PlayerData::resSw},
                      {ResourceKeys::kMc, &PlayerData::resMc},
                      {ResourceKeys::kYc, &PlayerData::resYc},
                      {ResourceKeys::kTimed, &PlayerData::resTimed}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key));
    PlayerData d;
    MessageRecorder rec;
    d.*row.field = 40;
    EXPECT_TRUE(PlayerData::IsResourceKey(row.key));
    EXPECT_EQ(d.GetResource(row.key), 40);
    EXPECT_TRUE(d.AddResource(row.key, 100000));  // past the cap: a payout is never cut
    EXPECT_EQ(d.*row.field, 100040);
    // Paying the exact total is allowed and one more is not, so the limit is inclusive.
    EXPECT_TRUE(d.CanPay(row.key, 100040));
    EXPECT_FALSE(d.CanPay(row.key, 100041));
    EXPECT_FALSE(d.Pay(row.key, 100041));
    EXPECT_EQ(d.*row.field, 100040);
    EXPECT_TRUE(d.Pay(row.key, 100030));
    EXPECT_EQ(d.*row.field, 10);
    // One message for the payout and one for the payment that went through. The refused payment
    // posts none.
    EXPECT_EQ(rec.Count(Type::Zs_Update), 2);
    for (const Row& other : rows) {
      if (other.field == row.field) continue;
      // Compared with a new record, so a key wired to a second field by mistake shows here.
      EXPECT_EQ(d.*other.field, PlayerData().*other.field);
    }
  }
}

TEST(PlayerDataResourceKeyTest, OtherKeysHoldNothingAndAreNeverPaid) {
  PlayerData d;
  MessageRecorder rec;
  for (std::string_view key : {std::string_view("iron_ore"), std::string_view(""), ResourceKeys::kPoints}) {
    SCOPED_TRACE(std::string(key));
    EXPECT_FALSE(PlayerData::IsResourceKey(key));
    EXPECT_EQ(d.GetResource(key), 0);
    EXPECT_FALSE(d.AddResource(key, 5));
    // Even a price of 0 is refused for a key that is not a resource, so a mistyped key cannot pass
    // as a free purchase.
    EXPECT_FALSE(d.CanPay(key, 0));
    EXPECT_FALSE(d.Pay(key, 0));
  }
  EXPECT_TRUE(rec.posts.empty());
}

TEST(PlayerDataCappedAddTest, ForcedGainThenPlainGainWaitsUntilBelowCap) {
  PlayerData d;
  // 4990 + 100 forced gives 5090, and the plain gain of 5 is refused there. Spending 200 brings
  // 4890, so the next gain of 500 is taken up to the cap of 5000.
  d.resSw = 4990;
  d.AddStoredInt2Capped(100, true);
  EXPECT_EQ(d.resSw, 5090);
  EXPECT_EQ(d.AddStoredInt2Capped(5, false), 5090);
  d.AddStoredInt2Capped(-200, false);
  EXPECT_EQ(d.AddStoredInt2Capped(500, false), 5000);
}

TEST(PlayerDataCappedAddTest, CountedSpendingFeedsTaskProgress) {
  // The definitions are one shared table. It is reset and filled before the spending, so that the
  // rows exist and start without progress, and reset again at the end so that later tests do not
  // find this progress.
  auto& defs = TaskDefs::GetTaskDefs();
  defs.Reset();
  defs.EnsureTaskList();
  PlayerData d;
  d.AddStoredInt1Capped(-300, true, true);
  d.AddStoredInt1Capped(-50, false, false);  // not counted
  d.AddStoredInt1Capped(40, false, true);    // a gain is never spending
  d.AddStoredInt5Logged(-20, true);
  d.AddStoredInt5Logged(-7, false);
  // Only the spending of 300 had its last argument set, so the row shows 300 although 350 was
  // taken. Coins count the same way, and they may go below zero: -20 - 7 = -27.
  EXPECT_EQ(defs.FindRow(PlayerData::kSpendYlTaskKey)->progress, 300);
  EXPECT_EQ(defs.FindRow(PlayerData::kSpendCoinsTaskKey)->progress, 20);
  EXPECT_EQ(d.coins, -27);
  defs.Reset();
}

TEST(PlayerDataPlainAddTest, OnlyTheLevelAddersPost) {
  PlayerData d;
  MessageRecorder rec;
  EXPECT_EQ(d.AddResourceO(2), 2);
  EXPECT_EQ(d.AddResourceP(1), 1);
  EXPECT_EQ(d.AddResourceQ(1), 1);
  EXPECT_EQ(d.AddResourceR(1), 1);
  // The adders return the new level, which need not start at 0: a gain of 1 gives 2 here.
  EXPECT_EQ(d.AddResourceS(1), 2);
  EXPECT_EQ(d.AddResourceT(1), 2);
  EXPECT_EQ(d.AddResourceU(3), 4);
  EXPECT_EQ(rec.Count(Type::Zs_Update), 7);
  EXPECT_EQ(d.GetResource1Cap(), 7000);

  d.AddStoredInt5Logged(5);
  d.AddStoredInt6(5);
  d.AddStoredIntZ(1);
  d.AddStoredIntA(1);
  d.AddStoredInt23(1);
  d.AddStoredIntF(1);
  d.AddStoredIntG(1);
  d.AddStoredIntH(1);
  d.AddStoredIntI(1);
  d.AddStoredIntJ(1);
  d.AddStoredCount(1);
  d.AddStoredIntNotify(1);
  // Still the seven posts of the level adders above, so none of the twelve calls in between has
  // sent one.
  EXPECT_EQ(rec.Count(Type::Zs_Update), 7);
  EXPECT_EQ(d.GetStoredInt19(), 21);
  EXPECT_EQ(d.GetStoredInt27(), 2);
  EXPECT_EQ(d.sed, 61);
  EXPECT_EQ(d.leaderBonusBase, 1);
}

TEST(PlayerDataPlainAddTest, NumberTextsAndRaiseOnlyRecords) {
  PlayerData d;
  // The number is stored as decimal text, so each call parses it, adds and writes it back; the
  // text must stay readable after it turns negative.
  EXPECT_EQ(d.AddToNumberText(15), 15);
  EXPECT_EQ(d.AddToNumberText(-20), -5);
  EXPECT_EQ(d.numTextA, "-5");
  EXPECT_EQ(d.GetNumberText77(), -5);
  EXPECT_EQ(d.AddToNumberText2(7), 7);
  EXPECT_EQ(d.GetNumberText78(), 7);

  d.RaiseRecord14(10);
  d.RaiseRecord14(4);
  d.RaiseRecord16(3);
  EXPECT_EQ(d.GetStoredInt14(), 10);
  EXPECT_EQ(d.GetStoredInt16(), 3);
  EXPECT_EQ(d.GetStoredInt15(), 0);
}

TEST(PlayerDataRankTest, RankFromPoints) {
  struct Case {
    int points, rank;
  };
  // The rank is the points divided by 600, rounded down, plus 1, and it stops at 30: 599 gives 1,
  // 600 gives 2, and 17400 / 600 = 29 gives 30.
  for (const Case& c :
       {Case{0, 1}, Case{599, 1}, Case{600, 2}, Case{1199, 2}, Case{17399, 29}, Case{17400, 30}, Case{1000000, 30}}) {
    PlayerData d;
    d.rankPoints = c.points;
    EXPECT_EQ(d.GetRankFromPoints(), c.rank) << c.points;
  }
}

TEST(PlayerDataRankTest, AddRankPointsDiminishesWithRank) {
  struct Case {
    int startPoints, amount, endPoints, gained;
  };
  // The amount is split into full steps of 600 and a rest, and the rest is worth at least 1 point
  // even when it is 0. The rank is read again between steps: for 1200 the rest and first step
  // reach 781 points, which is rank 2, so the second step yields half of 780. The result counts
  // ranks gained, not points.
  const Case cases[] = {
      {0, 1, 1, 0},             // a rest of 1 is worth at least one point
      {0, 600, 781, 1},         // rest 0 still gives 1, the full step 780
      {0, 0, 0, 0},             // below 1: nothing
      {0, 300, 390, 0},         // int(300 / 1 * 1.3)
      {600, 300, 795, 0},       // rank 2: int(300 / 2 * 1.3) = 195
      {0, 1200, 1171, 1},       // 1 + 780 (rank 1) + 390 (rank 2)
      {17400, 5000, 17400, 0},  // rank 30 gains nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    PlayerData d;
    d.rankPoints = c.startPoints;
    EXPECT_EQ(d.AddRankPoints(c.amount), c.gained);
    EXPECT_EQ(d.rankPoints, c.endPoints);
  }
}

TEST(PlayerDataTreasureTest, EveryTierUpToSixHasAThresholdAndNoOtherTierHasOne) {
  PlayerData d;
  int previous = 0;
  for (int tier = 0; tier <= 9; ++tier) {
    SCOPED_TRACE(tier);
    d.treasureTier = tier;
    if (tier >= 1 && tier <= 6) {
      // The strict rise also catches a tier that repeats the threshold before it.
      EXPECT_GT(d.GetTierThreshold(), previous);  // a text that did not parse would read 0
      previous = d.GetTierThreshold();
    } else {
      EXPECT_EQ(d.GetTierThreshold(), 0);
    }
  }
}

TEST(PlayerDataTreasureTest, StepsCarryOverOneTierAtMost) {
  PlayerData d;
  EXPECT_EQ(d.GetTierThreshold(), 1000);
  EXPECT_EQ(d.AddStoredIntLimited(400), 400);
  EXPECT_EQ(d.treasureTier, 1);
  // The 4400 left over is already past the threshold of tier 2, yet the tier rises once per call.
  // The text below therefore passes 100: 4400 / 3000 is 146.67 percent, so it must not be taken as
  // bounded.
  EXPECT_EQ(d.AddStoredIntLimited(5000), 4400);  // 400 + 5000 - 1000, one tier only
  EXPECT_EQ(d.treasureTier, 2);
  EXPECT_EQ(d.treasureCalls, 2);
  EXPECT_EQ(d.GetPercentText(), "146.67");

  d.treasureTier = 7;
  EXPECT_EQ(d.GetTierThreshold(), 0);
  d.treasureProgress = 0;
  EXPECT_EQ(d.GetPercentText(), "100.00");  // no threshold left: shown full
  // Tier 7 has no threshold, so any gain completes it and takes nothing off: the progress of 1
  // carries over in full. From tier 8 on a gain is refused, and the call is not counted in
  // treasureCalls.
  d.AddStoredIntLimited(1);
  EXPECT_EQ(d.treasureTier, 8);
  EXPECT_EQ(d.treasureProgress, 1);
  EXPECT_EQ(d.AddStoredIntLimited(500), 1);  // tier 8 is the last
  EXPECT_EQ(d.treasureTier, 8);
  EXPECT_EQ(d.treasureCalls, 3);
  EXPECT_EQ(d.GetPercentText(), "100.00");
}

TEST(PlayerDataCounterTest, CounterLimitNeverPasses200) {
  PlayerData d;
  d.mzwwMax = 150;
  d.mzww = 140;
  // Raising the limit raises the counter by the same amount: 150 to 180 and 140 to 170. The next
  // 50 stop at 200 for both. The counter gets the requested 50, since with the 20 that the limit
  // really rose it would be 190.
  EXPECT_EQ(d.RaiseCounterLimit(30), 180);
  EXPECT_EQ(d.mzww, 170);
  EXPECT_EQ(d.RaiseCounterLimit(50), 200);
  EXPECT_EQ(d.mzww, 200);
  EXPECT_EQ(d.AddCounterCapped(5), 200);
  EXPECT_EQ(d.AddCounterCapped(-70), 130);
}

TEST(PlayerDataDerivedTest, LevelCostAndRankProgress) {
  PlayerData d;
  EXPECT_EQ(d.GetLevelCost(), 0);
  d.powerTier = 3;
  EXPECT_EQ(d.GetLevelCost(), 22);
  d.rankPoints = 750;
  // 750 points are 150 into the second step of 600, which is 25 percent.
  EXPECT_EQ(d.GetRankProgressText(), "25.00");
}

class PlayerDataTipTest : public WithController {
 protected:
  void SetUp() override {
    WithController::SetUp();
    ctl->tipLayout = TipLayout::Build(engine::Object::Create("Canvas"));
    engine::Engine::Get().Step(1.0 / 60);
  }
};

TEST_F(PlayerDataTipTest, RankGainsAndTreasureStepsTellThePlayer) {
  TipLayout& tip = *ctl->tipLayout;
  // The 100 is worth int(100 * 1.3) = 130 points, which stays in rank 1. The next 600 add 1 + 780
  // and reach 911, which is rank 2.
  data->AddRankPoints(100);
  EXPECT_FALSE(tip.IsShowing());  // no rank gained, no tip
  data->AddRankPoints(600);
  ASSERT_TRUE(tip.IsShowing());
  EXPECT_EQ(tip.ContentText(), "江湖声望提升，名望等级+1");

  // Closed first, or the check after the treasure step would still see the rank tip.
  tip.Close(true);
  data->AddStoredIntLimited(400);
  ASSERT_TRUE(tip.IsShowing());
  EXPECT_EQ(tip.ContentText(), "宝物进度+400");
  EXPECT_FALSE(tip.contentEditable);  // kept open
}

class PlayerDataLeaderTest : public WithController {};

TEST_F(PlayerDataLeaderTest, LimitFromLeaderReadsCappedComprehension) {
  // Without a hero the base of 12 is used alone. With 100 it is 100 / 40 = 2 more, rounded down.
  EXPECT_EQ(data->GetLimitFromLeader(), 12);  // no unit yet
  data->hero = std::make_shared<UnitData>();
  data->hero->wuXing = 100;
  EXPECT_EQ(data->GetLimitFromLeader(), 14);
  data->hero->wuXing = 5000;
  EXPECT_EQ(data->GetLimitFromLeader(), 37);  // 1000 / 40 + 12
}

class PlayerDataValidityTest : public WithController {};

TEST_F(PlayerDataValidityTest, OwnerAndVersionDecide) {
  GameGlobals::versionText = "120_sect";
  struct Case {
    const char* us;
    const char* owner;
    const char* version;
    bool valid;
  };
  // The number before the underscore is compared: 130 against a build of 120 passes and 119 does
  // not. The owner must match the account as well, whatever the version.
  const Case cases[] = {
      {"user-1", "user-1", "120_sect", true},  {"user-1", "user-1", "130_sect", true},
      {"user-1", "user-2", "120_sect", false}, {"", "", "120_sect", false},  // no account id
      {"user-1", "user-1", "119_sect", false},                               // older save under the strict marker
      {"user-1", "user-1", "junk", false},                                   // unreadable version counts as older
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ctl->us = c.us;
    data->ownerUserId = c.owner;
    data->saveVersion = c.version;
    EXPECT_EQ(data->CheckValid(), c.valid);
  }
}

// The text after the underscore chooses the rule. With "_test", 90 passes against 120, and the
// record takes over the build's version, so the check itself changes the save.
TEST_F(PlayerDataValidityTest, OtherMarkerSkipsTheVersionCheckAndAdoptsTheBuild) {
  GameGlobals::versionText = "120_test";
  data->ownerUserId = "user-1";
  data->saveVersion = "90_test";
  EXPECT_TRUE(data->CheckValid());
  EXPECT_EQ(data->saveVersion, "120_test");
}

}  // namespace
}  // namespace game::test
