// The daily feats: a row is pressable only while its feat is claimable today; a claim
// grants its parts and saves once the panel hides; the rewards keep the level value of
// the first opening.

#include <gtest/gtest.h>

#include <string>

#include "data/FeatRecord.h"
#include "data/UnitData.h"
#include "panels/FeatRewardPanel.h"
#include "panels/ListRowTemplates.h"
#include "panels/RecordPanelsFixture.h"

namespace game::test {
namespace {

using Rows = ListRowTemplates;

class FeatRewardPanelTest : public RecordPanelsFixture {
 protected:
  void SetUp() override {
    RecordPanelsFixture::SetUp();
    feats = ctl->jpLayout.Get();
    ASSERT_NE(feats, nullptr);
  }
  engine::Button* Button(size_t position) const { return ButtonOf(feats->contentTr->Child(position), Rows::kButton); }
  std::string Label(size_t position) const { return Button(position)->Label()->text; }
  void SetState(size_t position, const std::string& record) const {
    Player().recordsA[std::string(FeatRecord::kFeatKeys[position])] = record;
  }
  FeatRewardPanel* feats = nullptr;
};

TEST_F(FeatRewardPanelTest, ButtonsFollowTodaysStatesAndYesterdaysClaimIsLocked) {
  const std::string today = FeatRecord::TodayText();
  ASSERT_EQ(today, "2026-03-01");
  SetState(0, "1|" + today);
  SetState(1, "2|2026-02-28");  // claimed yesterday
  SetState(2, "2|" + today);
  SetState(3, "1|2026-02-28");  // reached yesterday, not claimed
  ctl->btnJP->Click();
  ASSERT_TRUE(feats->IsShown());
  ASSERT_EQ(feats->contentTr->ChildCount(), 9u);
  EXPECT_TRUE(Button(0)->interactable);
  EXPECT_EQ(Label(0), "领取");
  EXPECT_FALSE(Button(1)->interactable);
  EXPECT_EQ(Label(1), "领取");
  EXPECT_FALSE(Button(2)->interactable);
  EXPECT_EQ(Label(2), "已领取");
  EXPECT_FALSE(Button(3)->interactable);
  EXPECT_FALSE(Button(8)->interactable);  // no record

  // Reached again today after today's claim: it stays claimed.
  FeatRecord::MarkReached(Player(), FeatRecord::kFeatKeys[2]);
  EXPECT_EQ(FeatRecord::StateToday(Player(), FeatRecord::kFeatKeys[2]), FeatRecord::State::Claimed);
  // A claim made yesterday does not hold today's new reach back.
  FeatRecord::MarkReached(Player(), FeatRecord::kFeatKeys[1]);
  EXPECT_EQ(FeatRecord::StateToday(Player(), FeatRecord::kFeatKeys[1]), FeatRecord::State::Claimable);
}

TEST_F(FeatRewardPanelTest, ClaimGrantsThePartsOfTheFirstOpeningsValueAndSavesOnHide) {
  Player().powerTier = 2;  // v = 2: tier 2 = 80
  ctl->btnJP->Click();
  feats->Hide();
  Player().powerTier = 9;  // the table is not made again
  SetState(1, FeatRecord::MakeText(FeatRecord::kClaimable));
  const int coins = Player().GetStoredInt5();
  const auto hero = ctl->GetPlayerUnit();
  const int maxHpPoints = hero->hpPoints;
  const int saves = Player().saveCount;
  ctl->btnJP->Click();
  EXPECT_NE(TextOf(feats->contentTr->Child(1), Rows::kDescLabel).find("金币80"), std::string::npos);
  Button(1)->Click();
  EXPECT_EQ(Player().GetStoredInt5(), coins + 80);
  EXPECT_EQ(hero->hpPoints, maxHpPoints + 80);
  EXPECT_EQ(FeatRecord::StateToday(Player(), FeatRecord::kFeatKeys[1]), FeatRecord::State::Claimed);
  EXPECT_FALSE(Button(1)->interactable);
  EXPECT_EQ(Label(1), "已领取");
  EXPECT_NE(TakeTip().find("气血上限提升 80"), std::string::npos);

  feats->Hide();
  RunFor(0.2);
  EXPECT_EQ(Player().saveCount, saves + 1);
  EXPECT_FALSE(feats->claimedSome);
}

TEST_F(FeatRewardPanelTest, ARewardWithoutPartsGrantsNothingAndUnknownKindsAreNotShown) {
  ctl->btnJP->Click();
  const std::string key(FeatRecord::kFeatKeys[0]);
  feats->rewardTable[key] = "标题";
  SetState(0, FeatRecord::MakeText(FeatRecord::kClaimable));
  feats->RefreshRows();
  const int coins = Player().GetStoredInt5();
  Button(0)->Click();
  EXPECT_EQ(Player().GetStoredInt5(), coins);
  EXPECT_TRUE(Button(0)->interactable);
  EXPECT_EQ(FeatRewardPanel::RewardLine("t|gold_5|coin_7"), "奖励：金币7 ");
}

}  // namespace
}  // namespace game::test
