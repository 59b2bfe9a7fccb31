// The answers of a battle NPC's menus: lessons, the sect exam and its question.

#include <gtest/gtest.h>

#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"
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

TEST_F(BtlNpcCallbacksTest, TheExamAtHighRankWithAStoryUnderWayDoesNothing) {
  NpcSameSectMenu menu;
  menu.battleInfo = std::make_shared<MissionTplBase>();
  int menus = 0;
  menu.openTalkMenu = [&menus] { ++menus; };
  menu.heroRank = 6;
  Player().storyStep = 1;
  menu.OnChoice(ctl, 1);
  EXPECT_EQ(menus, 0);
  EXPECT_EQ(battle->btlStoryTask->StepCount(), 0u);
  EXPECT_TRUE(TipText().empty());
  Player().storyStep = 0;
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

}  // namespace
}  // namespace game::test
