/*
 * Drives the city actions of a challenge task and checks what they charge, pay and start. An
 * action goes in through HandleCityAction and may queue a choice or a line or show a tip; the test
 * answers, clicks the newest line where needed, and reads the battle from the posted City_GetTo
 * message. Chance is handled by seeding the shared generator, drawing the numbers the action will
 * draw, then seeding again with the same value. This works only while an action takes its draws in
 * the same order as the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChallengeTestSupport.h"
#include "core/DialogKeys.h"
#include "core/Utils.h"
#include "data/SkillBookItem.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "missions/BtlInfo.h"
#include "missions/ChallengeTaskKind3.h"
#include "missions/ChallengeTaskKind4.h"
#include "skills/Skill.h"
#include "skills/SkillFactory.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

using BtlType = BtlChallengeTask::BtlType;

class ChallengeActionsTest : public ChallengeFixture {
 protected:
  void SetUp() override {
    ChallengeFixture::SetUp();
    data->progress->SetValue4(1);  // staying: no menu
    node = PlaceCity(std::string(place::kC5));
    task = BtlChallengeTask::Make<ChallengeTaskKind3>(ctl, node, travel);
    // Making the task may leave steps in the queue; they are dropped so that a test sees only what
    // its own action adds.
    ClearQueue();
  }
  void Act(std::string_view key, int amount = 1) { task->HandleCityAction(std::string(key), amount); }
  // The newest tip (tips shown meanwhile join the open one line by line).
  std::string TipText() const {
    const std::string& text = ctl->tipLayout->textContent->text;
    // With "a\nb" the last break is at 1 and the result is "b". Without a break the whole text is
    // returned.
    return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
  }
  std::shared_ptr<BtlInfo> LastBattle() const {
    // Walks backwards so that the newest battle wins when a test starts several. The result is
    // null if none was posted.
    for (auto it = posts.posts.rbegin(); it != posts.posts.rend(); ++it)
      if (it->type == MsgCenter::Type::City_GetTo) return *PayloadAs<std::shared_ptr<BtlInfo>>(it->payload);
    return nullptr;
  }

  CityItem* node = nullptr;
  std::shared_ptr<BtlChallengeTask> task;
};

TEST_F(ChallengeActionsTest, FortuneSucceedsAboveItsTierThreshold) {
  // Tier 4: (4 / -6 + 1) × 0.4 = 0.1333; the gain lies in [gain(100), 2 × gain(100)).
  int wins = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // The draw is looked at first and the seed is then restored, so the action meets the same r.
    // The comparison below is exact and would fail if the action drew anything else beforehand.
    Utils::ResetSharedRandom(seed);
    const float r = Utils::RandomRange(0.0f, 1.0f);
    Utils::ResetSharedRandom(seed);
    const int before = data->resYl;
    Act(BtlChallengeTask::kActFortune);
    const int gained = data->resYl - before;
    EXPECT_EQ(gained > 0, r > (4.0f / -6.0f + 1.0f) * 0.4f) << seed;
    if (gained > 0) {
      ++wins;
      EXPECT_GE(gained, 100);
      EXPECT_LT(gained, 200);
    }
  }
  // A loose lower bound: with a threshold near 0.13, about 35 of the 40 seeds should succeed.
  EXPECT_GT(wins, 25);
}

TEST_F(ChallengeActionsTest, CultivationAndStipendScaleWithTheCity) {
  node->ctyInfo->level = 2;
  task->cityInfo = node->ctyInfo;
  data->resTimed = 0;
  Act(BtlChallengeTask::kActStipend);
  // City level 2 times 4 times 20, plus a flat 50, makes 210. The level is read through the task's
  // cityInfo, which is why that is set to the node's city first.
  EXPECT_EQ(data->resTimed, 2 * 4 * 20 + 50);
  Act(BtlChallengeTask::kActCultivation);
  EXPECT_EQ(Lines().back()->text, Utils::FormatPlaces("你静坐片刻，心境提升了{0}。", {"30"}));
}

// A training that trains nothing keeps its cost but says so; one without a move to train
// is refused before anything is charged.
TEST_F(ChallengeActionsTest, SkillTrainingChargesAndTellsWhatItGave) {
  data->resTimed = 600;
  Act(BtlChallengeTask::kActSkillTrainA);
  Answer(1);
  // The player accepted, yet the 600 are untouched: the check for a trainable move comes before
  // the charge.
  EXPECT_EQ(data->resTimed, 600);
  EXPECT_EQ(TipText(), "你还没有可修炼的招式");

  hero->zsSkills.push_back(SkillFactory::CreateSkillByText("三绝剑法", 1));
  int trained = 0, nothing = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    data->resTimed = 600;
    Utils::ResetSharedRandom(seed);
    // Repeats the action's own test: a draw above 5 trains, otherwise nothing is learnt. The cost
    // is gone in both cases, and the final counts make sure that the twelve seeds reach both.
    const bool trains = Utils::RandomInt(0, 10) > 5;
    Utils::ResetSharedRandom(seed);
    Act(BtlChallengeTask::kActSkillTrainA);
    Answer(1);
    EXPECT_EQ(data->resTimed, 0);
    if (trains) {
      ++trained;
      EXPECT_NE(TipText().find("经验+"), std::string::npos) << TipText();
    } else {
      ++nothing;
      EXPECT_EQ(TipText(), "一番苦练，却毫无所得");
    }
  }
  EXPECT_GT(trained, 0);
  EXPECT_GT(nothing, 0);
}

TEST_F(ChallengeActionsTest, PointsExchangeNeedsThreeHundredSectPoints) {
  auto sect = Sect(std::string(place::kC5));
  // One point short is refused without a charge. At exactly 300 the exchange goes through, takes
  // the points down to 0 and adds 30 to the other number.
  sect->points = 299;
  Act(BtlChallengeTask::kActPointsExchange);
  Answer(1);
  EXPECT_EQ(sect->points, 299);
  sect->points = 300;
  const int fame = data->GetNumberText77();
  Act(BtlChallengeTask::kActPointsExchange);
  Answer(1);
  EXPECT_EQ(sect->points, 0);
  EXPECT_EQ(data->GetNumberText77(), fame + 30);
}

TEST_F(ChallengeActionsTest, TheTimedTrialNotesItsChallengeOnlyWhenAccepted) {
  Act(BtlChallengeTask::kActTimedTrial);
  // Declining must leave no challenge noted, or a later battle result could be taken for the
  // trial's.
  Answer(0);
  EXPECT_EQ(task->btlType, BtlType::None);
  Act(BtlChallengeTask::kActTimedTrial);
  Answer(1);
  EXPECT_EQ(task->btlType, BtlType::SB);
  EXPECT_GE(task->pendingReward, 10);
  EXPECT_LE(task->pendingReward, 20);
  auto battle = LastBattle();
  ASSERT_NE(battle, nullptr);
  // The number drawn between 10 and 20 serves twice: it is kept on the task as pendingReward and
  // also limits the battle's rounds.
  EXPECT_EQ(battle->roundLimit, task->pendingReward);
  EXPECT_EQ(battle->groups[1]->size(), 3u);
}

TEST_F(ChallengeActionsTest, ARivalDuelDrawsAsManyAsTheLineSays) {
  Act(BtlChallengeTask::kActRivalDuel, 1);
  Answer(1);
  // The duel begins with the click on its last line, not with the answer, unlike the timed trial
  // above. The amount 1 passed to the action is the number of opponents.
  ClickLastLine();
  EXPECT_EQ(task->btlType, BtlType::QR);
  EXPECT_EQ(LastBattle()->groups[1]->size(), 1u);
}

// Sects without a home or a rival answer those actions with a line; the pools keep them,
// so the draw odds stay the same.
TEST_F(ChallengeActionsTest, MissingHomeOrRivalIsAnsweredWithALine) {
  // An empty rival key is how a sect without a rival looks to the action. It must then give one
  // line and offer no choice.
  task->rivalSectKey.clear();
  Act(BtlChallengeTask::kActRivalRaid, 3);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{"本派与人无争，没有宿敌可寻。"});
  EXPECT_EQ(LastChoice(), nullptr);

  ClearQueue();
  auto xiaoyao = BtlChallengeTask::Make<ChallengeTaskKind4>(ctl, PlaceCity(std::string(place::kC31)), travel);
  ASSERT_EQ(xiaoyao->missionTpl, nullptr);
  ClearQueue();
  xiaoyao->HandleCityAction(std::string(BtlChallengeTask::kActGiftRolls), 1);
  EXPECT_EQ(LineTexts(), std::vector<std::string>{"本派根基未立，暂无此事。"});
  EXPECT_EQ(LastChoice(), nullptr);
  // The action stays at index 6 of the line pools even though this sect can't use it. Taking it
  // out would shift the odds of the others.
  for (const auto& pool : xiaoyao->linePools) EXPECT_EQ(pool[6], BtlChallengeTask::kActGiftRolls);
}

TEST_F(ChallengeActionsTest, TheExamNeedGrowsWithTheRank) {
  hero->menPai = std::string(place::kC5);
  auto sect = Sect(std::string(place::kC5));
  // With no lifetime points the hero falls short at the three ranks tried, so the refusal tip has
  // to name the need: 1200, then 2800, then 4800.
  sect->lifetimePoints = 0;
  const std::string master = "ts04" + std::string(BtlChallengeTask::kMasterSuffix);
  const int needs[] = {1200, 2800, 4800};
  for (int rank = 0; rank < 3; ++rank) {
    ClearQueue();
    hero->SetTierValue(rank);
    Act(master);
    auto menu = LastChoice();
    ASSERT_EQ(menu->options.size(), 7u);
    ASSERT_FALSE(menu->options[2].empty());
    Answer(2);
    EXPECT_NE(TipText().find(std::to_string(needs[rank])), std::string::npos) << TipText();
  }
  // Exactly the first rank's need is enough. The exam is then fought by the hero alone against
  // three.
  sect->lifetimePoints = 1200;
  hero->SetTierValue(0);
  ClearQueue();
  Act(master);
  Answer(2);
  ClickLastLine();
  EXPECT_EQ(task->btlType, BtlType::Exam);
  EXPECT_EQ(LastBattle()->groups[1]->size(), 3u);
  EXPECT_EQ(*LastBattle()->groups[0], std::vector<std::string>{std::string(BtlInfo::kHeroKey)});
}

TEST_F(ChallengeActionsTest, APersonOfAnotherSectShowsNoSectEntries) {
  Act("ts02");
  auto menu = LastChoice();
  EXPECT_EQ(Buttons(*menu), 5);
  Answer(3);  // spar: a battle with no challenge noted
  EXPECT_EQ(task->btlType, BtlType::None);
  EXPECT_EQ(*LastBattle()->groups[1], std::vector<std::string>{"ts02"});
}

TEST_F(ChallengeActionsTest, RecruitingIsRefusedAtTwelveBeforeTheScoreTest) {
  // The same person is asked twice. With a full team the limit answers; once the team is empty the
  // score test does, which shows the order of the two checks.
  data->teamIds.assign(12, "x");
  Act("ts02");
  Answer(5);
  EXPECT_EQ(TipText(), "招揽的人已满12位");
  data->teamIds.clear();
  Act("ts02");
  Answer(5);
  EXPECT_EQ(TipText(), "对方武功不在你之下，不愿追随");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

int BookPieces(const Bag& bag) {
  int n = 0;
  // Adds up the counts of the stacks, not the number of stacks, and a null slot counts as zero.
  for (const auto& book : bag.skillBooks) n += book ? book->count : 0;
  return n;
}

// The first tier is free; the second costs coins per roll below its standing and rolls one
// tier up once paid. Each roll grants the player's draws per roll.
TEST_F(ChallengeActionsTest, GiftRollsGrantTheTierPickedAndChargeTheSecondBelowItsStanding) {
  data->bonusC = 2;
  Act(BtlChallengeTask::kActGiftRolls);
  Answer(1);  // five rolls
  Answer(0);  // first tier
  EXPECT_EQ(task->rewardTier, 0);
  ClickLastLine();
  // Five rolls at two draws each give 10 pieces, granted by the click on the last line and not by
  // the answers before it.
  EXPECT_EQ(BookPieces(*hero->bag), 10);

  data->leaderBonusBase = 0;  // below 60 + 20
  data->coins = 100;
  Act(BtlChallengeTask::kActGiftRolls);
  Answer(0);  // one roll
  Answer(1);  // second tier: 20 coins a roll
  // The paid tier asks for confirmation on the tip's button. One roll takes 20 of the 100 coins,
  // and its two draws bring the total to 12 pieces.
  ctl->tipLayout->btnY->Click();
  EXPECT_EQ(data->coins, 80);
  EXPECT_EQ(task->rewardTier, 1);
  ClickLastLine();
  EXPECT_EQ(BookPieces(*hero->bag), 12);

  data->leaderBonusBase = 80;  // at the standing the second tier does nothing
  const size_t steps = travel->StepCount();
  Act(BtlChallengeTask::kActGiftRolls);
  Answer(0);
  // Counted after the action has queued its menus and before the tier is picked, so an unchanged
  // count shows that the pick did nothing. The comparison with steps shows that the action itself
  // had queued something.
  const size_t queued = travel->StepCount();
  Answer(1);
  EXPECT_EQ(travel->StepCount(), queued);
  EXPECT_GT(queued, steps);
  EXPECT_EQ(data->coins, 80);
}

// The fighter challenges only when the second draw is below the first; else the sect gains
// quietly.
TEST_F(ChallengeActionsTest, TheWanderingFighterChallengesOnlyBelowTheFirstDraw) {
  auto sect = Sect(std::string(place::kC5));
  int offers = 0, quiet = 0;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Utils::ResetSharedRandom(seed);
    // The order matters: the first draw is e, the second c. With e = 7 and c = 4 a challenge is
    // offered and points stay as they were; with e = 4 and c = 7, or on a tie, the sect gains e
    // times 20 points.
    const int e = Utils::RandomInt(1, 10);
    const int c = Utils::RandomInt(1, 10);
    Utils::ResetSharedRandom(seed);
    ClearQueue();
    const int points = sect->points;
    Act(BtlChallengeTask::kActWanderer, 2);
    if (c < e) {
      ++offers;
      ASSERT_NE(LastChoice(), nullptr);
      EXPECT_EQ(sect->points, points);
      Answer(1);
      ClickLastLine();
      EXPECT_EQ(task->btlType, BtlType::YX);
      EXPECT_EQ(task->progressCount, e);
      EXPECT_EQ(LastBattle()->groups[1]->size(), 1u);
      // The noted challenge is cleared so that the next seed starts with none pending.
      task->btlType = BtlType::None;
    } else {
      ++quiet;
      EXPECT_EQ(LastChoice(), nullptr);
      EXPECT_EQ(sect->points, points + e * 20);
    }
  }
  EXPECT_GT(offers, 0);
  EXPECT_GT(quiet, 0);
}

TEST_F(ChallengeActionsTest, ARivalRaidFightsWithTheSectsAlliesOrTalksItOver) {
  Act(BtlChallengeTask::kActRivalRaid, 3);
  // Taken once the choice is up, so the five added lines belong to the answer alone. Talking it
  // over notes no challenge.
  const size_t before = Lines().size();
  Answer(0);
  EXPECT_EQ(Lines().size(), before + 5);
  EXPECT_EQ(Lines().back()->speaker, DialogKeys::kSideHero);
  EXPECT_EQ(task->btlType, BtlType::None);

  Act(BtlChallengeTask::kActRivalRaid, 3);
  Answer(1);
  ClickLastLine();
  EXPECT_EQ(task->btlType, BtlType::RQ);
  auto battle = LastBattle();
  EXPECT_EQ(battle->groups[0]->size(), 1u + 3u);  // the hero and three of the sect
  // The enemy side matches the amount 3 passed to the action, as with the single opponent of the
  // rival duel.
  EXPECT_EQ(battle->groups[1]->size(), 3u);
}

}  // namespace
}  // namespace game
