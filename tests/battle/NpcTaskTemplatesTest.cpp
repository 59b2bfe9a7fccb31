// The task templates: amounts that grow with the hero's sect rank, the sized tasks, the
// rebuild of a saved task, seeded places, the sect feud and the story end's task.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "battle/BtlCtl.h"
#include "battle/BtlNpc.h"
#include "battle/NpcTaskTemplates.h"
#include "story/BtlStoryTask.h"
#include "story/TaskTestSupport.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

using T = NpcTaskTemplates;

class NpcTaskTemplatesTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    battle = canvas->CreateChild("BtlCtl")->AddComponent<BtlCtl>();
    battle->btlStoryTask = BtlStoryTask::Create(ctl);
    battle->gameCtl = ctl;
    ctl->btlCtl = battle;
    SectMgr::GetInstanceSect().SetGameCtlSect(ctl);
    Hero().menPai = std::string(SectMgr::kSectKeys[8]);
  }
  UnitData& Hero() { return *Player().hero; }
  size_t Steps() { return battle->btlStoryTask->StepCount(); }
  std::shared_ptr<Task> Build(std::string_view key, int mode = 0, int noOffer = 0, UnitData* giver = nullptr) {
    const std::string image = "giver_face";
    return BtlNpc::BuildTask(battle, std::string(key), giver, &image, mode, noOffer);
  }
  int Power(std::string_view sect) { return SectMgr::GetInstanceSect().GetSect(std::string(sect))->GetSectPower(); }
  BtlCtl* battle = nullptr;
};

TEST_F(NpcTaskTemplatesTest, AmountsGrowWithTheHerosRank) {
  struct Case {
    std::string_view key;
    int rank;
    std::vector<std::string> rewards;
  };
  const Case cases[] = {
      {T::kRankErrandA, 0, {"银两+120", "粮食+270", "体力+50"}},
      {T::kRankErrandA, 6, {"银两+1080", "粮食+6030", "体力+50"}},
      {T::kRivalStrikeA, 3, {"粮食+7000", "木材+7000", "银两+7000", "声望+1750"}},
      {T::kRivalStrikeB, 1, {"粮食+4000", "药材+4000", "银两+4000", "声望+1000"}},
      {T::kHeadChallenge, 2, {"银两+3000", "声望+1500"}},
  };
  for (const Case& c : cases) {
    Hero().sectRank = c.rank;
    auto task = Build(c.key);
    ASSERT_TRUE(task) << c.key;
    EXPECT_EQ(task->rewardTexts, c.rewards) << c.key << " at " << c.rank;
    EXPECT_FALSE(task->isDefinition);
  }
  // Past the sect's six targets the errand names nobody, and still pays.
  Hero().sectRank = 1;
  EXPECT_EQ(Build(T::kRankErrandA)->targetText,
            SectMgr::MemberIndex()[static_cast<size_t>(SectMgr::GetTargetList(Hero().menPai)[1] - 1)]);
  Hero().sectRank = 6;
  EXPECT_EQ(Build(T::kRankErrandA)->targetText, "");
}

TEST_F(NpcTaskTemplatesTest, SizedTasksTakeTheGiversNameAndAnOtherSizeHasNothingButStillOffers) {
  UnitData giver;
  giver.unitLabel = "老张";
  auto big = Build(T::kSized[1], 2, 0, &giver);
  EXPECT_EQ(big->id, std::string(T::kSized[1]) + std::string(T::kSizedSeparator) + "老张");
  EXPECT_EQ(big->requiredLevel, T::kSizedBigLevel);
  ASSERT_TRUE(big->keyTargets);
  EXPECT_EQ(big->keyTargets->size(), 2u);
  EXPECT_EQ(big->rewardTexts.size(), 3u);
  EXPECT_EQ(big->savedKey, T::kSized[1]);  // the list key of the key it was built from

  const size_t before = Steps();
  auto odd = Build(T::kSized[0], 3, 0, &giver);
  EXPECT_EQ(odd->id, std::string(T::kSized[0]) + std::string(T::kSizedSeparator) + "老张");
  EXPECT_FALSE(odd->keyTargets);
  EXPECT_TRUE(odd->rewardTexts.empty());
  EXPECT_EQ(odd->requiredLevel, 1);
  EXPECT_GT(Steps(), before);  // offered

  // Without a giver the name is simply left out.
  auto lone = Build(T::kSized[2], 1);
  EXPECT_EQ(lone->id, std::string(T::kSized[2]) + std::string(T::kSizedSeparator));
  EXPECT_EQ(lone->keyTargets->size(), 1u);
}

TEST_F(NpcTaskTemplatesTest, ARebuiltTaskQueuesNothingAndIsNotAcceptedAgain) {
  for (std::string_view key :
       {T::kRankErrandA, T::kRivalStrikeA, T::kHeadChallenge, T::kGiftErrand, T::kHuntB, T::kNextStoryCity}) {
    auto task = Build(key, 0, 1);
    ASSERT_TRUE(task) << key;
    EXPECT_EQ(Steps(), 0u) << key;
  }
  EXPECT_TRUE(Saved().empty());

  // Offered, the next story city is accepted at once, with its first-step goal at step 0.
  Player().storyStep = 0;
  auto first = Build(T::kNextStoryCity, 1, 0);
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(Saved()[0], first);
  EXPECT_EQ(first->objectiveText.rfind("初出江湖", 0), 0u);
  Player().storyStep = 3;
  EXPECT_EQ(Build(T::kNextStoryCity, 1, 1)->objectiveText.rfind("初出江湖", 0), std::string::npos);
  EXPECT_EQ(Steps(), 0u);
}

TEST_F(NpcTaskTemplatesTest, StrikesDrawTheSamePlaceAndRivalForTheSameSeedsAndQueueTheOfferOnTheAnswer) {
  auto a = Build(T::kRivalStrikeA);
  auto b = Build(T::kRivalStrikeA);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->kind, b->kind);
  EXPECT_EQ(a->targetSect, b->targetSect);
  EXPECT_NE(a->targetSect, Hero().menPai);
  EXPECT_FALSE(a->kind.empty());
  b->rewardTexts.clear();
  EXPECT_FALSE(a->rewardTexts.empty());  // independent records

  // The giver's line and the hero's answer; the offer follows the answer's click.
  const auto& queue = *battle->btlStoryTask->GetStepQueue();
  ASSERT_EQ(queue.size(), 4u);
  auto answer = std::dynamic_pointer_cast<ConfirmDialogRequest>(*std::next(queue.begin()));
  ASSERT_TRUE(answer && answer->onClick);
  answer->onClick();
  EXPECT_GT(Steps(), 4u);
}

TEST_F(NpcTaskTemplatesTest, TheHeadChallengeAcceptsAFreshTaskOnTheHerosLine) {
  auto task = Build(T::kHeadChallenge);
  ASSERT_EQ(Steps(), 2u);
  EXPECT_TRUE(task->giverImage.empty());  // fresh: the key and its own fields only
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(battle->btlStoryTask->GetStepQueue()->back());
  ASSERT_TRUE(line && line->onClick);
  line->onClick();
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(Saved()[0], task);
  // It keeps its saved key, so the save brings it back.
  auto back = Task::FromSaveTable(task->ToSaveTable());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, T::kHeadChallenge);
  EXPECT_EQ(back->rewardTexts, task->rewardTexts);
}

TEST_F(NpcTaskTemplatesTest, TheSectFeudMovesSectPowers) {
  SectMgr& sects = SectMgr::GetInstanceSect();
  // The hero of the fixed sect: it gains, up to five others lose 800 each.
  Hero().menPai = std::string(T::kFeudSect);
  const int start = SectInfo::kStartPower;
  auto task = Build(T::kSectFeud);
  EXPECT_TRUE(task->rewardTexts.empty());
  EXPECT_TRUE(task->isDefinition);  // keeps its auto goal
  EXPECT_EQ(Power(T::kFeudSect), start + T::kFeudGain);
  int losers = 0;
  for (std::string_view key : SectMgr::kSectKeys)
    if (Power(key) == start - T::kFeudLossHeavy) ++losers;
  EXPECT_GE(losers, 1);
  EXPECT_LE(losers, T::kFeudMostSects);
  EXPECT_EQ(Steps(), 6u);

  // Anyone else: one picked sect loses 400 and the fixed sect 800.
  sects.ResetState();
  Hero().menPai = std::string(SectMgr::kSectKeys[9]);
  Build(T::kSectFeud);
  EXPECT_EQ(Power(SectMgr::kSectKeys[9]), start + T::kFeudGain);
  EXPECT_EQ(Power(T::kFeudSect), start - T::kFeudLossHeavy);
  int lighter = 0;
  for (std::string_view key : SectMgr::kSectKeys)
    if (Power(key) == start - T::kFeudLoss) ++lighter;
  EXPECT_EQ(lighter, 1);
}

TEST_F(NpcTaskTemplatesTest, NoKeyGivesNoTaskAndAnUnknownKeyTheCommonFieldsOnly) {
  EXPECT_EQ(Build(""), nullptr);
  auto bare = Build("no_such_task", 2, 0);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->id, "no_such_task");
  EXPECT_EQ(bare->variant, 2);
  EXPECT_EQ(bare->giverImage, "giver_face");
  EXPECT_TRUE(bare->isDefinition);
  EXPECT_TRUE(bare->rewardTexts.empty());
  EXPECT_EQ(Steps(), 0u);

  // The envoy without a giver sends the letter away from the hero's sect.
  auto envoy = Build(T::kEnvoy);
  ASSERT_EQ(envoy->groupList.size(), 1u);
  EXPECT_NE(envoy->groupList[0], Hero().menPai);
  EXPECT_EQ(envoy->kind, envoy->groupList[0]);
  EXPECT_FALSE(envoy->isDefinition);  // a task of the list once accepted
  // Report home: the hero's sect, with the home flag.
  auto home = Build(T::kReportHome);
  EXPECT_EQ(home->kind, Hero().menPai);
  EXPECT_TRUE(home->homeFlag);
  EXPECT_EQ(home->savedKey, "0");
}

TEST_F(NpcTaskTemplatesTest, TheStoryEndTakesTheNextStoryCityTask) {
  Player().storyStep = 2;
  ctl->OnCtlMessage(MsgCenter::Type::Story_End, {});
  auto task = Manager().FindSavedTask(T::kNextStoryCity);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->variant, 1);
  EXPECT_EQ(task->mode, 0);
}

}  // namespace
}  // namespace game::test
