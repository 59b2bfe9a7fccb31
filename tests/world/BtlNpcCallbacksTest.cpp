// The answers of a battle NPC's menus: lessons, the sect exam and its question.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"
#include "data/Bag.h"
#include "missions/MissionTplBase.h"
#include "skills/Skill.h"
#include "story/BtlStoryTask.h"
#include "story/TaskTestSupport.h"
#include "world/BtlNpcCallbacks.h"

namespace game::test {
namespace {

class BtlNpcCallbacksTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    battle = canvas->CreateChild("BtlCtl")->AddComponent<BtlCtl>();
    battle->btlStoryTask = BtlStoryTask::Create(ctl);
    ctl->btlCtl = battle;
  }
  std::string TipText() { return ctl->tipLayout->ContentText(); }
  BtlCtl* battle = nullptr;
};

TEST_F(BtlNpcCallbacksTest, LessonsGiveTruncatedExperienceAndNameEachSkillOnce) {
  EXPECT_EQ(NpcLessonOffer::LessonExp(0.325f, 3), 487);
  auto offer = std::make_shared<NpcLessonOffer>();
  auto skill = Skill::Create();
  skill->Configure("太极剑", 1.0f, 1, 0, 8);
  offer->lessonSkills = {{skill, 3}};
  offer->expMultiplier = 0.325f;
  EXPECT_EQ(offer->Purchase(ctl, 5), "太极剑" + std::string(NpcLessonOffer::kLearnedText));
  EXPECT_GT(skill->GetExp() + skill->GetLevel(), 1);
}

TEST_F(BtlNpcCallbacksTest, ALessonOfferWithoutSkillsShowsATipAndChargesNothing) {
  auto offer = std::make_shared<NpcLessonOffer>();
  offer->price = 100;
  offer->currencyKey = "银两";
  const int money = Player().resYl;
  offer->Accept(ctl);  // no quantity dialog even exists here: a dialog would crash
  EXPECT_NE(TipText().find(std::string(NpcLessonOffer::kNothingToTeachTip)), std::string::npos);
  EXPECT_EQ(Player().resYl, money);
}

TEST_F(BtlNpcCallbacksTest, TheExamAtHighRankAfterTheFirstBondDoesNothing) {
  NpcSameSectMenu menu;
  menu.battleInfo = std::make_shared<MissionTplBase>();
  int menus = 0;
  menu.openTalkMenu = [&menus] { ++menus; };
  menu.heroRank = 6;
  Player().flagY = true;
  menu.OnChoice(ctl, 1);
  EXPECT_EQ(menus, 0);
  EXPECT_EQ(battle->btlStoryTask->StepCount(), 0u);
  EXPECT_TRUE(TipText().empty());
  Player().flagY = false;
  menu.OnChoice(ctl, 1);
  EXPECT_NE(TipText().find(std::string(NpcSameSectMenu::kHighRankTip)), std::string::npos);
  EXPECT_EQ(menus, 1);
}

TEST_F(BtlNpcCallbacksTest, TheExamWithAnotherUnitOnTheMapGivesTheTipAndNoBattle) {
  for (int i = 0; i < 2; ++i) battle->allUnits.push_back(canvas->CreateChild("u")->AddComponent<BtlUnit>());
  NpcExamQuestion question;
  question.mission = std::make_shared<MissionTplBase>();
  question.OnChoice(ctl, 0);
  EXPECT_EQ(posts.Count(MsgCenter::Type::Battle_Exam), 0);
  EXPECT_NE(TipText().find(std::string(NpcExamQuestion::kCrowdedTip)), std::string::npos);
}

// Below rank 6 the exam is offered only while the exam task is the current task; its second
// answer goes back to the talk menu.
TEST_F(BtlNpcCallbacksTest, TheExamIsOfferedWhileTheExamTaskIsCurrent) {
  static_assert(NpcSameSectMenu::kExamTaskName.ends_with(Task::kChainSuffix));
  // A name no task carries would never offer the exam: the chain gives it, once for each
  // rank from 0 to 5.
  const auto& chain = TaskManager::GetTaskManager().chainIds;
  EXPECT_EQ(std::count(chain.begin(), chain.end(), std::string(NpcSameSectMenu::kExamTaskName)), 6);
  NpcSameSectMenu menu;
  menu.battleInfo = std::make_shared<MissionTplBase>();
  int menus = 0;
  menu.openTalkMenu = [&menus] { ++menus; };
  menu.heroRank = 2;
  BtlStoryTask& story = *battle->btlStoryTask;
  menu.OnChoice(ctl, 1);
  ASSERT_EQ(story.StepCount(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<ConfirmDialogRequest>(story.GetFirstStep())->text, NpcSameSectMenu::kNoExamLine);
  EXPECT_EQ(menus, 1);

  story.ClearSteps();
  Held(std::string(NpcSameSectMenu::kExamTaskName));
  menu.OnChoice(ctl, 1);
  ASSERT_EQ(story.StepCount(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<ConfirmDialogRequest>(story.GetFirstStep())->text, NpcSameSectMenu::kExamLine);
  auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(story.GetStepQueue()->back());
  ASSERT_TRUE(choice && choice->onChoice);
  EXPECT_EQ(menus, 1);
  choice->onChoice(1, {});
  EXPECT_EQ(menus, 2);
}

// The task-offer lines: accept takes the task, tell queues its offer, the reward gives the
// gift item, a tip and 5000 of the timed resource.
TEST_F(BtlNpcCallbacksTest, TaskOfferLinesAcceptTellAndReward) {
  ctl->GetPlayerUnit()->bag = std::make_shared<Bag>();
  NpcTaskOfferLines lines;
  lines.btlCtl = battle;
  lines.task = Task::CreateTask();
  lines.task->id = "送信";
  lines.task->isDefinition = false;
  lines.task->desc = "替我送一封信。";
  lines.Tell(ctl);
  EXPECT_EQ(battle->btlStoryTask->StepCount(), 2u);  // the offer line and its choice
  lines.Accept(ctl);
  EXPECT_TRUE(Manager().HasTask("送信"));

  const int timed = Player().resTimed;
  lines.Reward(ctl);
  EXPECT_TRUE(ctl->GetHeroBag()->FindItemAnyList(NpcTaskOfferLines::kGiftItem, 1));
  EXPECT_TRUE(ctl->GetHeroBag()->skillBooks.empty());
  EXPECT_EQ(Player().resTimed, timed + NpcTaskOfferLines::kRewardAmount);
  EXPECT_NE(TipText().find(std::string(NpcTaskOfferLines::kRewardTip)), std::string::npos);
}

}  // namespace
}  // namespace game::test
