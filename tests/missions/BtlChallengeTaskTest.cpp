/*
 * Tests the challenge task of a city's sect: its menus, joining, the entry token, the tower,
 * donations, results and the lines that name persons. The fixture places a city and gives task and
 * player figures that meet the conditions for joining; a test then changes the figure it is about.
 * It calls the task directly, answers the last choice, and reads the queued lines and the figures
 * of hero, player data and sect. No battle is fought: a test looks at the posted message, or sets
 * btlType itself and calls FinishEvent with the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "ChallengeTestSupport.h"
#include "core/DialogBox.h"
#include "core/DialogKeys.h"
#include "core/GameGlobals.h"
#include "core/Utils.h"
#include "data/ResourceKeys.h"
#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "world/PersonFactory.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

using BtlType = BtlChallengeTask::BtlType;

class BtlChallengeTaskTest : public ChallengeFixture {
 protected:
  // The base fixture is set up first, since the city and the task are built from what it provides.
  void SetUp() override {
    ChallengeFixture::SetUp();
    city = PlaceCity(std::string(place::kC5));
    task = BtlChallengeTask::Create(ctl, city, travel);
    task->speakerKey = "知客";
    task->sectTier = 2;
    task->alignmentNeeded = 50;
    task->standingNeeded = 10;
    task->challengeFeeBase = 10000;
    task->donationResource = std::string(ResourceKeys::kYl);
    task->masterKey = "ts04";
    task->AddLinePools({"甲"});
    // The task weighs sed as the alignment and leaderBonusBase as the standing: 80 against the 50
    // needed and 100 against the 10 needed.
    data->sed = 80;
    data->leaderBonusBase = 100;
  }
  std::shared_ptr<SectInfo> CitySect() { return Sect(std::string(place::kC5)); }
  // The tower's battles posted so far.
  int Battles() const { return posts.Count(MsgCenter::Type::City_GetTo); }

  CityItem* city = nullptr;
  std::shared_ptr<BtlChallengeTask> task;
};

TEST_F(BtlChallengeTaskTest, AMemberSeesThreeButtonsAndAVisitorFive) {
  task->StartChallenge();
  EXPECT_EQ(Buttons(*LastChoice()), 5);
  // Membership is menPai holding this city's key; an empty menPai is a hero of no sect.
  hero->menPai = std::string(place::kC5);
  task->StartChallenge();
  auto member = LastChoice();
  EXPECT_EQ(Buttons(*member), 3);
  // A button not offered leaves an empty text in its slot instead of closing the gap, so the other
  // options keep the index an answer refers to.
  EXPECT_TRUE(member->options[1].empty());
  EXPECT_TRUE(member->options[4].empty());
  EXPECT_FALSE(GameGlobals::cityClickLock);
}

TEST_F(BtlChallengeTaskTest, TooEarlyInTheStoryOnlyTravelIsOffered) {
  task->storyStepNeeded = 71;
  task->StartChallenge();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0]->text, BtlChallengeTask::kStoryTooEarlyLine);
  EXPECT_EQ(LastChoice()->options.size(), 2u);  // the travel offer
  EXPECT_EQ(LastChoice()->options[0], "城2" + std::string(PlaceTravelTask::kPrevSuffix));
}

// Joining checks alignment, standing and the sect's power in that order; each refusal is a
// line of one number and the menu again, and changes nothing.
TEST_F(BtlChallengeTaskTest, JoinRefusalsComeInOrderAndChargeNothing) {
  struct Row {
    int alignmentNeeded, alignment, standing, power;
    std::string line;
  };
  // Each row fails by the smallest step: 49 under 50, 41 over 40, 9 under 10, and power 549. A
  // negative alignmentNeeded is an upper limit, so -40 refuses 41, and its line shows the number
  // without the sign.
  const Row rows[] = {
      {50, 49, 100, 600, Utils::FormatPlaces(BtlChallengeTask::kAlignmentMinFormat, {"50"})},
      {-40, 41, 100, 600, Utils::FormatPlaces(BtlChallengeTask::kAlignmentMaxFormat, {"40"})},
      {50, 80, 9, 600, Utils::FormatPlaces(BtlChallengeTask::kStandingFormat, {"10"})},
      {50, 80, 100, 549, Utils::FormatPlaces(BtlChallengeTask::kWeakSectFormat, {"-50"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    // Without this the lines of the row before would still be queued and the count of one would
    // fail.
    ClearQueue();
    task->alignmentNeeded = row.alignmentNeeded;
    data->sed = row.alignment;
    data->leaderBonusBase = row.standing;
    CitySect()->power = row.power;
    task->Join();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->text, row.line);
    EXPECT_EQ(Buttons(*LastChoice()), 5);
    // No sect and value4 still 0 together mean that the hero has not entered; a successful entry
    // sets value4 to 1.
    EXPECT_TRUE(hero->menPai.empty());
    EXPECT_EQ(data->progress->value4, 0);
  }
}

TEST_F(BtlChallengeTaskTest, JoiningFromAnotherSectHalvesItAndStartsAtRankZero) {
  hero->menPai = std::string(place::kC2);
  hero->SetTierValue(3);
  auto old = Sect(std::string(place::kC2));
  // Odd figures show which way the halving rounds: 551 loses 275 and keeps 276, 101 keeps 51 and
  // 301 keeps 151.
  old->power = 551;
  old->points = 101;
  old->lifetimePoints = 301;
  const int cityPoints = CitySect()->points;
  task->Join();
  // A hero who already has a sect is asked first; the change comes with the click on btnY, and
  // btnN, in the next test, leaves him where he was.
  ctl->tipLayout->btnY->Click();
  EXPECT_EQ(old->power, 276);
  EXPECT_EQ(old->points, 51);
  EXPECT_EQ(old->lifetimePoints, 151);
  // The rank of 3 set above does not carry over to the new sect.
  EXPECT_EQ(hero->GetStoredInt47(), 0);
  EXPECT_EQ(hero->menPai, place::kC5);
  EXPECT_EQ(data->progress->value4, 1);
  // Compared with the points read before Join, so the test holds whatever the sect starts with.
  EXPECT_EQ(CitySect()->points, cityPoints + 200);
  EXPECT_EQ(task->choiceListsShown, 0);
  // The member's four actions joined the pool.
  EXPECT_EQ(task->linePools[0].size(), 13u + 4u);
  EXPECT_EQ(task->linePools[0].back(), std::string(BtlChallengeTask::kActRivalRaid) + "×3");
}

TEST_F(BtlChallengeTaskTest, StayingLoyalKeepsTheOldSect) {
  hero->menPai = std::string(place::kC2);
  task->Join();
  ctl->tipLayout->btnN->Click();
  EXPECT_EQ(hero->menPai, place::kC2);
  EXPECT_EQ(Lines().back()->text, BtlChallengeTask::kStayLoyalLine);
  EXPECT_EQ(Buttons(*LastChoice()), 5);
}

// The token count is (750 - power) / 60. A strong sect's count of 0 or less still needs the
// bag test, but takes nothing; a token is taken from the list where it was found.
TEST_F(BtlChallengeTaskTest, TheEntryTokenIsTakenWhereFoundAndNeverBelowNothing) {
  auto bag = hero->bag;
  bag->AddItemById(std::string(BtlChallengeTask::kTokenItem), 5);
  auto token = bag->FindItemAnyList(BtlChallengeTask::kTokenItem, 1);
  ASSERT_NE(token, nullptr);

  // Integer division drops the fraction: (750 - 800) / 60 gives 0, and further down 140 / 60 gives
  // 2 and 350 / 60 gives 5.
  CitySect()->power = 800;  // count 0
  task->OfferEntryToken();
  EXPECT_EQ(Lines().back()->text, Utils::FormatPlaces(BtlChallengeTask::kTokenFormat, {"0"}));
  // Option 1 accepts the offer, here as in the tower and donation tests.
  Answer(1);
  EXPECT_EQ(token->count, 5);
  EXPECT_EQ(data->progress->value4, 1);

  // The entry above left value4 at 1; unless it is cleared, the next check would pass without a
  // new entry.
  data->progress->SetValue4(0);
  CitySect()->power = 610;  // count 2
  task->OfferEntryToken();
  Answer(1);
  EXPECT_EQ(bag->FindItemAnyList(BtlChallengeTask::kTokenItem, 1)->count, 3);
  EXPECT_EQ(data->progress->value4, 1);

  data->progress->SetValue4(0);
  CitySect()->power = 400;  // count 5, three held
  task->OfferEntryToken();
  Answer(1);
  // A bag that holds too few loses none: the three tokens stay, the hero does not enter and a tip
  // says why.
  EXPECT_EQ(bag->FindItemAnyList(BtlChallengeTask::kTokenItem, 1)->count, 3);
  EXPECT_EQ(data->progress->value4, 0);
  EXPECT_EQ(ctl->tipLayout->textContent->text, BtlChallengeTask::kNoTokenTip);
}

TEST_F(BtlChallengeTaskTest, AtPowerSevenHundredFiftyNoTokenIsTakenOrAdded) {
  // The count is 0, as at power 800 in the test above, but this bag holds no token. Entry is
  // refused even though nothing would have been taken.
  CitySect()->power = 750;
  task->OfferEntryToken();
  Answer(1);  // nothing held, nothing asked: the bag test finds no token
  EXPECT_EQ(hero->bag->FindItemAnyList(BtlChallengeTask::kTokenItem, 0), nullptr);
  EXPECT_EQ(data->progress->value4, 0);
}

TEST_F(BtlChallengeTaskTest, TheTowerAsksItsFeeAndClosesAtLevelSix) {
  data->leaderBonusBase = 50;  // threshold 10 × 2 + 30
  data->resYl = 100000;
  city->ctyInfo->level = 2;
  // TowerFee is called here on its own, ahead of OfferTowerChallenge, so the test hands the task
  // its city record first.
  task->cityInfo = city->ctyInfo;
  EXPECT_EQ(task->TowerFee(), 9000);  // int(10000 × 0.3 × 3)
  task->OfferTowerChallenge();
  const auto texts = LineTexts();
  ASSERT_EQ(texts.size(), 3u);
  // The reward grows with the city's level: 150 × 1.4 is 210 at level 2, and the won tower further
  // down pays 150 × 1.2, or 180, at level 1.
  EXPECT_EQ(texts[0], Utils::FormatPlaces(BtlChallengeTask::kTowerRewardFormat, {"210"}));  // 150 × 1.4
  EXPECT_EQ(texts[2], Utils::FormatPlaces(BtlChallengeTask::kTowerFeeFormat, {"9000"}));
  Answer(1);
  EXPECT_EQ(data->resYl, 91000);
  EXPECT_EQ(task->btlType, BtlType::TZ);
  // Stops here if nothing was posted, as the next line reads the last post.
  ASSERT_EQ(Battles(), 1);
  const auto& info = *PayloadAs<std::shared_ptr<BtlInfo>>(posts.posts.back().payload);
  EXPECT_EQ(info->childKind, BtlInfo::ChildType::TZMP);
  // Compares the tables themselves, not the pointers: the second group of the battle must equal
  // the member table the sect builds.
  EXPECT_EQ(*info->groups[1], *CitySect()->BuildSectMemberTable());

  ClearQueue();
  city->ctyInfo->level = 6;
  task->OfferTowerChallenge();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0]->text, BtlChallengeTask::kTowerClosedLine);
  EXPECT_EQ(Buttons(*LastChoice()), 5);
}

TEST_F(BtlChallengeTaskTest, TheTowerStandingRefusalFollowsTheRewardLines) {
  // One short of the 50 that the test above just meets. The reward and rules lines are still
  // shown, and the refusal stands where the fee line would.
  data->leaderBonusBase = 49;
  task->OfferTowerChallenge();
  const auto texts = LineTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], BtlChallengeTask::kTowerRulesLine);
  EXPECT_EQ(texts[2], Utils::FormatPlaces(BtlChallengeTask::kTowerStandingFormat, {"50"}));
  EXPECT_EQ(Battles(), 0);
}

TEST_F(BtlChallengeTaskTest, ADonationToAStrongSectIsRefusedBeforeAnythingIsCharged) {
  data->resYl = 10000;
  CitySect()->power = 800;
  // The offer is made even to a sect that is too strong; the refusal comes with the answer, before
  // the resource is touched.
  task->OfferDonation();
  Answer(1);
  EXPECT_EQ(data->resYl, 10000);
  EXPECT_EQ(CitySect()->power, 800);
  // The limit is tested against the power before the gift, so 799 is still accepted and ends at
  // 819, above the limit. The gift costs 4000, leaving 6000 of 10000.
  CitySect()->power = 799;
  task->OfferDonation();
  Answer(1);
  EXPECT_EQ(data->resYl, 6000);
  EXPECT_EQ(CitySect()->power, 819);
}

TEST_F(BtlChallengeTaskTest, AWonTowerRaisesTheCityPaysAndOpensTheMenuAgain) {
  data->coins = 0;
  // Stands in for a battle that was accepted and fought: FinishEvent chooses what to pay by this
  // value.
  task->btlType = BtlType::TZ;
  const int wuXing = hero->wuXing;
  const int points = hero->GetStoredInt20();
  task->FinishEvent(true);
  // The level goes up from 0 before the reward is worked out, which is why the coins below follow
  // level 1.
  EXPECT_EQ(city->ctyInfo->level, 1);
  EXPECT_EQ(data->coins, 180);  // 150 × 1.2 at the raised level
  EXPECT_EQ(hero->wuXing, wuXing + 20);
  EXPECT_EQ(hero->GetStoredInt20(), points + 1);
  const auto texts = LineTexts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[4], Utils::FormatPlaces(BtlChallengeTask::kTowerWonFormat,
                                          {"2", "180", std::string(BtlChallengeTask::kTowerOddText)}));
  EXPECT_EQ(Buttons(*LastChoice()), 5);
  // The challenge is cleared once it is paid, so a later result cannot pay it again.
  EXPECT_EQ(task->btlType, BtlType::None);
}

// Each challenge pays its own way on a win and only lines on a loss.
TEST_F(BtlChallengeTaskTest, ResultsPayByTheChallengeUnderWay) {
  auto rival = Sect(std::string(place::kC16));
  task->rivalSectKey = std::string(place::kC16);
  const int power = rival->power;
  const int before = CitySect()->points;
  // Of a reward of 95 the city's sect gains all 95 points, and the rival loses a tenth as power,
  // 95 / 10 = 9.
  task->pendingReward = 95;
  task->btlType = BtlType::RQ;
  task->FinishEvent(true);
  EXPECT_EQ(CitySect()->points, before + 95);
  EXPECT_EQ(rival->power, power - 9);
  task->pendingReward = 9;
  // Set again because FinishEvent put it back to None.
  task->btlType = BtlType::RQ;
  task->FinishEvent(true);
  EXPECT_EQ(rival->power, power - 9);  // below 10 takes no power

  data->resTimed = 0;
  city->ctyInfo->level = 1;
  task->pendingReward = 12;
  task->btlType = BtlType::SB;
  task->FinishEvent(true);
  EXPECT_EQ(data->resTimed, 12 * 110);
  // 104 is the 95 and the 9 of the two wins above; 240 is 20 points for each of the 12 pending.
  EXPECT_EQ(CitySect()->points, before + 104 + 240);

  task->btlType = BtlType::QR;
  task->FinishEvent(false);
  EXPECT_EQ(CitySect()->points, before + 104 + 240);
  EXPECT_EQ(Lines().back()->text, BtlChallengeTask::kDuelLostLine);

  // The exam is taken as a member; winning it raises the rank from 0 to 1.
  hero->menPai = std::string(place::kC5);
  task->btlType = BtlType::Exam;
  task->FinishEvent(true);
  EXPECT_EQ(hero->GetStoredInt47(), 1);
  EXPECT_EQ(task->btlType, BtlType::None);
}

// A battle that ended without an outcome leaves nothing for a later result to pay: a left
// wandering fighter followed by a disciple duel, which notes no challenge, pays nothing.
TEST_F(BtlChallengeTaskTest, ALeftBattleLeavesNothingToPay) {
  const int before = CitySect()->points;
  auto* view = engine::Object::Create("chapterView")->AddComponent<DialogBox>();
  // The dialog box is given the travel event, which wraps the task, so abandoning the event has to
  // reach the task through it.
  travel->wrapped = task;
  view->StartDialog(travel);
  task->btlType = BtlType::YX;
  // A reward large enough to show: if it outlived the abandoned battle, the won duel below could
  // add it to the sect's points.
  task->pendingReward = 500;
  view->AbandonCurrentEvent();  // as the battle end reports a left battle
  EXPECT_EQ(task->btlType, BtlType::None);
  task->HandleCityAction(std::string(BtlChallengeTask::kActDiscipleDuel), 2);
  ClickLastLine();
  Answer(1);
  ASSERT_EQ(Battles(), 1);
  task->FinishEvent(true);
  EXPECT_EQ(CitySect()->points, before);
}

TEST_F(BtlChallengeTaskTest, TheFirstListAfterEnteringOffersTheMaster) {
  hero->menPai = std::string(place::kC5);
  task->Enter();
  EXPECT_EQ(data->progress->value4, 1);
  const std::string master = task->FormatTitle("ts04" + std::string(BtlChallengeTask::kMasterSuffix));
  // The master's line takes the first slot of the first list after entering and the rest stay. The
  // second list comes back unchanged.
  EXPECT_EQ(task->OnChoiceList({"a", "b", "c"}), (std::vector<std::string>{master, "b", "c"}));
  EXPECT_EQ(task->OnChoiceList({"a", "b", "c"}), (std::vector<std::string>{"a", "b", "c"}));
  // Makes the next list count as the first again. It already holds the master, so nothing is
  // replaced and the line does not appear twice.
  task->choiceListsShown = 0;
  EXPECT_EQ(task->OnChoiceList({"a", master, "c"}), (std::vector<std::string>{"a", master, "c"}));
}

// The player reads persons by name; the answer still names the person by the line's key.
TEST_F(BtlChallengeTaskTest, PersonLinesReadByNameAndTheirAnswerFindsThePerson) {
  hero->menPai = std::string(place::kC5);
  task->Enter();
  const std::string master = task->FormatTitle("ts04" + std::string(BtlChallengeTask::kMasterSuffix));
  const std::string member = task->FormatTitle("ts02");
  const std::string fortune = task->FormatTitle(std::string(BtlChallengeTask::kActFortune));
  // The pool has three different lines, as many as there are options, so all three must be shown
  // whichever way the draw falls. Only their order is open.
  task->linePools = {{master, master, member, fortune}};
  ClearQueue();
  task->ShowRandomChoices();
  auto choice = LastChoice();
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->options.size(), 3u);  // each line once, a repeated line only weighing its draw
  ASSERT_EQ(choice->captions.size(), 3u);
  // Maps the key of each line to the caption the player reads; the fortune line names no person,
  // so its caption is the line itself.
  const std::map<std::string, std::string> shown = {
      {master, task->FormatTitle(PersonFactory::ShownName("ts04") + "·掌门")},
      {member, task->FormatTitle(PersonFactory::ShownName("ts02"))},
      {fortune, fortune}};
  int masterAt = -1;
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(shown.contains(choice->options[i])) << choice->options[i];
    EXPECT_EQ(choice->captions[i], shown.at(choice->options[i]));
    EXPECT_EQ(std::count(choice->options.begin(), choice->options.end(), choice->options[i]), 1);
    // The draw decides where the master stands, so his index is noted here for the answer below.
    if (choice->options[i] == master) masterAt = static_cast<int>(i);
  }
  EXPECT_NE(DialogBox::OptionLabel(shown.at(master)).find(PersonFactory::ShownName("ts04")), std::string::npos);
  ASSERT_GE(masterAt, 0);
  Answer(masterAt);
  auto menu = LastChoice();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->options.size(), 7u);  // the person's menu
  ASSERT_NE(task->opponent, nullptr);
  // The caption shows a name, yet the opponent is found under the key that the option kept.
  EXPECT_EQ(task->opponent->unitId, "ts04");
}

}  // namespace
}  // namespace game
