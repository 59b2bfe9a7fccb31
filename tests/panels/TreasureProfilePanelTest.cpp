// The reward track: amounts, the upgrade line, claims up to the upgrade level, levels above
// the rank, pruning of claims the level does not offer, and the choices' selection list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/MoreSelectDlg.h"
#include "data/RewardTrack.h"
#include "engine/AndroidNames.h"
#include "engine/AndroidSide.h"
#include "engine/Device.h"
#include "engine/ListView.h"
#include "online/ListEntryItem.h"
#include "online/ServerSession.h"
#include "online/TreasureProfilePanel.h"
#include "panels/PanelTestSupport.h"
#include "panels/ZxLayout.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

// Checks the reward track twice over: first the plain calculations of amounts, costs, options and
// daily choices, then the panel that pays them out. In the panel tests the player's tier limits
// how many options of a level may be claimed, the rank decides which levels are reached, and
// claims are kept per level in the player's claim lists. Levels are counted from 0 in code and
// from 1 on screen. Tests write to the player record directly, so they must refresh the panel or
// select a level before reading what it shows.
TEST(RewardTrackTest, AmountsPicksAndTheUpgradeCost) {
  struct Row {
    int kind, levelIndex, amount;
  };
  // Kind 7 pays (index + 1) / 7 + 1 in whole numbers: index 8 gives 9 / 7 + 1 = 2 and index 26
  // gives 27 / 7 + 1 = 4. Kind 11 drops from 4 to 2 between index 13 and 14, and kind 12, which
  // has no reward, gives -1.
  for (const Row& r : {Row{7, 8, 2}, Row{7, 9, 2}, Row{7, 26, 4}, Row{10, 26, 4}, Row{11, 13, 4}, Row{11, 14, 2},
                       Row{0, 0, 2000}, Row{1, 1, 3200}, Row{3, 4, 8}, Row{9, 5, 7}, Row{5, 2, 50}, Row{12, 0, -1}})
    EXPECT_EQ(RewardTrack::RewardAmount(r.kind, r.levelIndex), r.amount) << r.kind << " at " << r.levelIndex;
  EXPECT_EQ(RewardTrack::UpgradeCost(1), 200);
  EXPECT_EQ(RewardTrack::UpgradeCost(7), 1820);
  EXPECT_EQ(RewardTrack::LevelOptions(7), (std::vector<int>{6, 1, 2, 7, 8, 9}));
  // The 0 for 4 and 8 does not mean that no claims are allowed: at tier 8 the panel lets all six
  // options of a level be claimed.
  for (auto [u, marked] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 6}, std::pair{4, 0}, std::pair{8, 0}})
    EXPECT_EQ(RewardTrack::ClaimsMarked(u), marked);
}

TEST(RewardTrackTest, TheDailyChoicesFollowTheLocalDateFrom5May2025) {
  test::ResetAll();
  engine::Device::Get().SetUtcOffsetMinutes(480);
  // The clock takes UTC milliseconds. Taking eight hours off midnight UTC gives midnight at the
  // +08:00 offset set above, which is where day 0 starts.
  engine::Device::Get().UseManualClock((1746403200LL - 8 * 3600) * 1000);  // 2025-05-05 00:00 at +08:00
  EXPECT_EQ(RewardTrack::DaysSinceEpoch(), 0);
  // One second before the third local midnight after the start, so two whole days have passed and
  // the count is still 2.
  engine::Device::Get().UseManualClock((1746403200LL + 86400 * 3 - 8 * 3600 - 1) * 1000);
  EXPECT_EQ(RewardTrack::DaysSinceEpoch(), 2);
  const auto today = RewardTrack::ChoiceIds(RewardTrack::kWeaponChoice, 3);
  EXPECT_EQ(today.size(), 6u);
  EXPECT_EQ(RewardTrack::ChoiceIds(RewardTrack::kWeaponChoice, 3), today);  // the same all day
  EXPECT_EQ(RewardTrack::ChoiceIds(RewardTrack::kArmourChoice, 3).size(), 3u);
  EXPECT_EQ(RewardTrack::ChoiceIds(RewardTrack::kRemedyChoice, 14).front(), RewardTrack::kRemedyIdsLow.front());
  EXPECT_EQ(RewardTrack::ChoiceIds(RewardTrack::kRemedyChoice, 15).front(), RewardTrack::kRemedyIdsHigh.front());
  // The manual clock and the offset sit on the shared Device, which outlives this test, and a
  // plain TEST has no fixture to tidy up after it.
  test::ResetAll();
}

class TreasureProfilePanelTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    panel = ctl->jqLayout.Get();
    ASSERT_NE(panel, nullptr);
    player->rankPoints = player->GetRankStep() * 4;  // rank 5: levels 0 to 4 reached
    hero->menPai = std::string(SectMgr::kSectKeys[0]);
  }
  // Read afresh on each call, so a button fetched after a claim or a change of level belongs to
  // the rows now shown.
  std::vector<engine::Object*> Rows() const { return ShownRows(panel->contentTr.Get()); }
  engine::Button* Claim(size_t row) const { return ButtonOf(Rows().at(row), TreasureProfilePanel::kRowClaim); }
  // The lists are keyed by the level index as text. A level without an entry counts as having no
  // claims.
  std::vector<int> Claimed(int level) const {
    auto it = player->claimLists.find(std::to_string(level));
    return it == player->claimLists.end() ? std::vector<int>{} : it->second;
  }

  TreasureProfilePanel* panel = nullptr;
};

TEST_F(TreasureProfilePanelTest, AtUpgradeLevelEightEveryOptionOfAReachedLevelIsClaimed) {
  player->treasureTier = 8;
  player->claimLists.clear();
  panel->Refresh();
  EXPECT_EQ(panel->SelectedLevel(), 0);  // the first level with claims open
  ASSERT_EQ(Rows().size(), 6u);
  const int yl = player->GetStoredInt1();
  const int sectPoints = SectMgr::GetInstanceSect().GetSect(hero->menPai)->points;
  // The panel stays on level 0 while its options run out; if it moved on by itself, later clicks
  // would claim from level 1. The tip is closed after each claim, before the next click.
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_TRUE(Claim(i)->interactable) << i;
    Claim(i)->Click();
    CloseTips();
  }
  // Claims are stored in the order they were made, which here is also the order of the rows.
  EXPECT_EQ(Claimed(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FALSE(Claim(i)->interactable);
    EXPECT_EQ(Claim(i)->Label()->text, TreasureProfilePanel::kClaimedText);
  }
  EXPECT_EQ(player->GetStoredInt1(), yl + 2000);
  EXPECT_EQ(SectMgr::GetInstanceSect().GetSect(hero->menPai)->points, sectPoints + 200);
  // Kind 3 pays 4 at level index 0, against 8 at index 4 in the amounts test.
  EXPECT_TRUE(bag->FindItemAnyList(std::string(RewardTrack::kKindNames[3]), 4));
  // The next opening moves on to the next level with claims open.
  panel->Refresh();
  EXPECT_EQ(panel->SelectedLevel(), 1);
}

TEST_F(TreasureProfilePanelTest, ClaimsStopAtTheUpgradeLevelAndALevelAboveTheRankTakesNone) {
  player->treasureTier = 1;
  panel->Refresh();
  // Tier 1 allows one claim per level, and it need not be the first option. The second click is
  // answered with a tip and leaves the stored list as it was.
  Claim(1)->Click();
  CloseTips();
  Claim(2)->Click();
  EXPECT_NE(Tips().find(TreasureProfilePanel::kPickTipLead), std::string::npos);
  EXPECT_EQ(Claimed(0), std::vector<int>{1});
  CloseTips();
  panel->SelectLevel(5);  // level 6, above rank 5
  ASSERT_EQ(Rows().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FALSE(Claim(i)->interactable) << i;
    // A level out of reach still lists its six options with the ordinary claim caption, so a
    // disabled button alone does not mean that an option was taken.
    EXPECT_EQ(Claim(i)->Label()->text, TreasureProfilePanel::kClaimText);
  }
}

TEST_F(TreasureProfilePanelTest, ClaimsALevelDoesNotOfferAreDroppedOnItsFirstShowing) {
  player->treasureTier = 8;
  player->claimLists = {{"0", {7, 2, 11}}};  // level 0 offers neither 7 nor 11
  panel->Refresh();
  EXPECT_EQ(Claimed(0), (std::vector<int>{7, 2, 11}));  // not shown yet
  panel->SelectLevel(0);
  // Level 0 offers kinds 0 to 5, so 2 is kept while 7 and 11 go.
  EXPECT_EQ(Claimed(0), std::vector<int>{2});
  player->claimLists["0"].push_back(9);
  panel->SelectLevel(0);
  EXPECT_EQ(Claimed(0), (std::vector<int>{2, 9}));  // once per opened panel
}

TEST_F(TreasureProfilePanelTest, AChoiceOpensTheSelectionListAndIsRecordedOnItsConfirmation) {
  player->treasureTier = 8;
  player->claimLists.clear();
  panel->Refresh();
  panel->SelectLevel(1);  // options 6, 1, 2, 7, 8, 9
  Claim(3)->Click();      // kind 7 at level 2: 2 / 7 + 1 picks of armour
  ZxLayout* zx = ctl->zxLayout.Get();
  ASSERT_TRUE(zx->GetObject()->ActiveSelf());
  EXPECT_EQ(zx->PicksLeft(), 1);
  // Opening the selection list records nothing yet; the claim is stored once the pick is
  // confirmed.
  EXPECT_TRUE(Claimed(1).empty());
  // The choices change with the date, so the id comes from the same function the panel's list
  // relies on rather than from a fixed name.
  const std::string armour = RewardTrack::ChoiceIds(RewardTrack::kArmourChoice, 1).front();
  zx->AddPick(armour, nullptr);
  zx->Confirm();
  EXPECT_EQ(Claimed(1), std::vector<int>{7});
  EXPECT_TRUE(bag->FindItemAnyList(armour, 1));
}

TEST_F(TreasureProfilePanelTest, TheUpgradeLineAndTheAdvertisedUpgrade) {
  player->treasureTier = 1;
  panel->Refresh();
  EXPECT_NE(panel->topText->text.find("200"), std::string::npos) << panel->topText->text;
  EXPECT_TRUE(panel->btnUp->GetObject()->ActiveSelf());
  player->treasureTier = 7;
  panel->RefreshUpgradeLine();
  EXPECT_NE(panel->topText->text.find("1820"), std::string::npos) << panel->topText->text;
  player->treasureTier = 8;
  panel->RefreshUpgradeLine();
  // Tier 8 is the top, with no further upgrade to buy, so the button goes.
  EXPECT_FALSE(panel->btnUp->GetObject()->ActiveSelf());

  player->treasureTier = 1;
  player->treasureProgress = 0;
  player->treasureUsesText = "1_0";
  panel->OnUpgradeAdDone();
  // One finished ad adds 36 progress and takes the first number of the uses text from 1 to 0. With
  // none left, asking for another ad brings the no-ads tip.
  EXPECT_EQ(player->treasureProgress, 36);
  EXPECT_EQ(player->treasureUsesText, "0_0");
  CloseTips();
  panel->OnUpgradeChoice(1);
  EXPECT_EQ(Tips(), TreasureProfilePanel::kNoAdsTip);
}

TEST_F(TreasureProfilePanelTest, TheLevelListMarksReachedLevelsWithClaimsOpenAndSelectsOnATap) {
  player->treasureTier = 1;
  player->claimLists = {{"0", {0}}};
  panel->Refresh();
  engine::ListView* list = panel->levelList.Get();
  ASSERT_EQ(list->ItemCount(), RewardTrack::kLevels);
  // The list counts all levels but may have no cell for one of them, so this can return null and
  // is tested before use.
  auto entry = [&](int i) { return list->CellAt(i) ? list->CellAt(i)->GetComponent<ListEntryItem>() : nullptr; };
  EXPECT_EQ(panel->SelectedLevel(), 1);  // level 0 has its one claim
  ASSERT_TRUE(entry(1) && entry(2) && entry(5));
  EXPECT_TRUE(entry(1)->red->ActiveSelf());
  EXPECT_TRUE(entry(2)->red->ActiveSelf());
  EXPECT_FALSE(entry(5)->red->ActiveSelf());  // level 6, above the rank
  // Cell 1 reads "2", as names count from 1. White marks the selected level and black the others.
  EXPECT_EQ(entry(1)->mNameText->text, std::string(ListEntryItem::kNamePrefix) + "2");
  EXPECT_EQ(entry(1)->mNameText->color, engine::Color::White());
  EXPECT_EQ(entry(2)->mNameText->color, engine::Color::Black());
  entry(2)->btn->Click();
  EXPECT_EQ(panel->SelectedLevel(), 2);
  EXPECT_EQ(entry(2)->mNameText->color, engine::Color::White());
  player->claimLists["2"] = {0};
  // Selecting level 0 also brings the marks of other cells up to date: level 2 has just used its
  // one claim, so its mark goes out.
  panel->SelectLevel(0);
  EXPECT_FALSE(entry(2)->red->ActiveSelf());
  EXPECT_FALSE(Claim(0)->interactable);  // kind 0 claimed on level 0
}

TEST_F(TreasureProfilePanelTest, TheIdIsCopiedAndClosingRefreshesTheMark) {
  // Logged in, the id is the account's, as the settings show it; the local owner id only
  // without an account.
  ctl->us = "u-77";
  ASSERT_TRUE(ServerSession::instance);
  ServerSession::instance->userId = "uid-42";
  panel->Refresh();
  EXPECT_EQ(panel->idText->text, std::string(TreasureProfilePanel::kIdLead) + "uid-42");
  ServerSession::instance->userId.clear();
  panel->Refresh();
  EXPECT_EQ(panel->idText->text, std::string(TreasureProfilePanel::kIdLead) + "u-77");
  panel->btnCopy->Click();
  // The clipboard gets the bare id, without the lead shown in front of it on screen.
  EXPECT_EQ(engine::Device::Get().Clipboard(), "u-77");
  GameGlobals::profileIdShown = false;
  panel->Refresh();
  EXPECT_EQ(panel->idText->text, TreasureProfilePanel::kIdHidden);
  panel->btnClose->Click();
  EXPECT_FALSE(panel->GetObject()->ActiveSelf());
}

// The link goes through the bridges the controller installed when it woke.
TEST_F(TreasureProfilePanelTest, TheGroupLinkButtonReachesTheAndroidSide) {
  // Recording must be on before the click, or there would be no call to look up afterwards.
  engine::AndroidSide::Get().SetRecording(true);
  panel->Refresh();
  panel->btnQQ->Click();
  auto calls = engine::AndroidSide::Get().CallsTo(engine::android::kOpenGroup);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 1u);
  EXPECT_EQ(engine::android::AsString(calls[0].args[0]), TreasureProfilePanel::kGroupKey);
}

}  // namespace
}  // namespace game::test
