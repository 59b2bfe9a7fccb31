// The story scenes on their runner: the tables against the script of each step, and the
// scenes played tap by tap in the dialogue box (handlers, battles, tips, dialogs, the close).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StoryScenePlay.h"
#include "StoryTableCheck.h"
#include "core/ConfirmDialogRequest.h"
#include "core/DialogBox.h"
#include "core/DialogTestSupport.h"
#include "core/GameGlobals.h"
#include "core/MoreSelectDlg.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "missions/BtlInfo.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"
#include "story/StoryManager.h"
#include "story/TaskManager.h"
#include "world/PersonTable.h"

namespace game::test {
namespace {

namespace sl = story_labels;

TEST(StorySceneTables, TheStepsQueueTheScriptsLinesSpeakersAndHandlers) {
  struct Row {
    int step;
    std::string speakers;
    std::vector<int> effects;
  };
  const Row rows[] = {
      {0, "S01 S01 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S02 S01", {17, 18}},
      {1, "S01 S39 S02 S39 S01 S18 S02 S18 S02 S02 S18 S18 S18 S01 S01", {11, 15}},
      {2,
       "S01 S01 S02 S28 S02 S28 S02 S28 S02 S28 S01 S01 S01 S01 S01 S05 S01 S02 S05 S02 S05 S02 S05 S01 S60 S02 "
       "S60 S02 S05 S02 S05 S02 S05 S02 S05 S02 S05 S02 S05 S02 S05 S02 S05 S02 S05 S02 S05 S02 S05 S02 S01 S01 S01",
       {26, 53}},
      {3, "S01 S01 S02 S28 S02 S28 S02 S28 S02 S28 S02 S01 S01", {13}},
      {4, "S01 S01 S10 S01 S10 S02 S10 S05 S10 S05 S01 S05 S02 S01", {14}},
      {5,
       "S01 S05 S02 S05 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S10 S02 S61 "
       "S10 S02 S10 S02 S10 S02 S10 S02 S10 S02 S10 S05 S10 S05 S10 S01 S01",
       {25, 41, 42}},
      {6,
       "S01 S02 S05 S02 S01 S03 S02 S03 S05 S03 S03 S02 S34 S03 S02 S34 S02 S34 S02 S34 S01 S34 S01 S34 S01 S21 "
       "S02 S01 S05 S21 S02 S01 S02 S05 S02 S05 S02 S05 S01 S01",
       {10, 40}},
      {7,
       "S01 S01 S02 S05 S01 S03 S02 S03 S02 S03 S05 S03 S02 S03 S02 S02 S03 S02 S03 S02 S03 S02 S03 S02 S02 S03 "
       "S02 S03 S02 S03 S05 S02 S03 S02 S02 S03 S05 S02 S03 S01",
       {40}},
      {8,
       "S01 S21 S02 S21 S02 S21 S02 S01 S02 S03 S02 S03 S02 S03 S02 S03 S02 S03 S02 S03 S02 S03 S01 S05 S02 S05 "
       "S01 S01",
       {27, 28}},
      {9, "S01 S02 S03 S02 S01 S03 S01 S02 S42 S03 S42 C S01 S01", {12, 14}},
      {10,
       "S01 S01 S03 S15 S03 S15 S03 S15 S03 S15 S02 S03 S15 S03 S15 S03 S15 S03 S01 S15 S03 S15 S03 S01 S03 S02 "
       "S03 S02 S03 S01 S02 S15 S03 S15 S03 S01 S01 S01 S15 S21 S15 S01",
       {31, 42}},
      {11,
       "S01 S01 S02 S10 S05 S10 S05 S10 S02 S10 S03 S10 S01 S01 S01 S30 S05 S30 S05 S30 S05 S30 S05 S30 S30 S05 "
       "S30 S05 S30 S01 S05 S01 S01 S01 S02 S10 S02 S10 S02 S02 S01 S02 S05 S01",
       {2, 44}},
      {12, "S01 S01 S01 S01 S02 S05 S02 S03 S05 S02 S01 S03 S02 S03 S02 S03 S02 S01", {2, 3, 4, 18}},
      {13,
       "S01 S02 S03 S05 S02 S03 S05 S01 S01 S01 S01 S02 S07 S02 S07 S02 S07 S46 S07 S01 S07 S02 S01 S07 S05 S01 "
       "S07 S01 S02 S05 S02 S05 S02 S03 S02 S03 S01",
       {18, 37}},
      {14, "S01 S01 S07 S02 S07 S03 S07 S03 S07 S03 S07 S01 S02 S01", {14}},
      {15,
       "S01 S01 S07 S01 S59 S07 S02 S01 S01 S07 S59 S07 S59 S01 S01 S46 S02 S89 S46 S02 S11 S46 S02 S01 S02 S11 "
       "S02 S11 S01 S03 S01 S02 S01 S02 S11 S01 S01 S07 S02 S05 S07 S02 S01",
       {17, 23, 42, 43}},
      {16, "S01 S01 S02 S04 S02 S01 S04 S02 S04 S02 S04 S02 S04 S02 S04 S02 S04 S01", {18}},
      {17, "S01 S03 S02 S01 S04 S01 S55 S04 S55 S01 S55 S55 S01 S01 S01 S01 S55 S04 S01", {9, 10, 11, 19}},
      {18, "S01 S04 S01 S04 S03 S05 S04 S02 S05 S02 S04 S01", {12}},
      {19, "S01 S01 S04 S02 S04 S05 S04 S05 S03 S04 S07 S04 S04 S01 S01", {14, 15}},
      {20,
       "S01 S04 S02 S04 S01 S04 S02 S01 S04 S88 S01 S01 S01 S02 S01 S04 S02 S04 S88 S01 S01 S04 S63 S04 S63 S04 "
       "S63 S02 S04 S01 S17 S04 S01 S01 S17 S01 S30 S17 S30 S17 S17 S01 S01",
       {9, 19, 20, 37, 43}},
      {21,
       "S01 S01 S15 S30 S15 S01 S03 S01 S15 S07 S15 S03 S01 S04 S07 S04 S04 S05 S02 S01 S01 S05 S04 S03 S04 S01 "
       "S01 S05 S04 S01 S02 S05 S02 S04 S02 S04 S02 S03 S01 S01",
       {40}},
      {22,
       "S01 S01 S01 S01 S35 S03 S35 S03 S03 S01 S05 S01 S35 S62 S03 S62 S62 S01 S01 S01 S02 S01 S01 S01 S05 S01 "
       "S35 S12 S35 S03 S12 S01",
       {16, 32}},
      {23,
       "S01 S01 S05 S02 S05 S02 S05 S01 S01 S02 S12 S02 S12 S04 S12 S03 S12 S03 S12 S03 S12 S03 S12 S03 S12 S01 "
       "S03 S12 S03 S02 S03 S02 S01 S12 S01 S01",
       {36}},
      {24, "S01 S01 S12 S02 S12 S02 S12 S05 S12 S03 S01 S12 S01", {13}},
      {25,
       "S01 S01 S01 S01 S01 S04 S07 S03 S01 S01 S01 S02 S05 S01 S01 S07 S04 S01 S01 S03 S01 S03 S01 S04 S01 S04 "
       "S01 S04 S04 S01 S03 S01 S01",
       {11, 27, 33}},
  };
  // Texts shared by label at the script's places (step, line, text).
  const std::tuple<int, int, std::string_view> shared[] = {
      {0, 12, sl::T13},  {0, 16, sl::T05},  {1, 7, sl::T09},  {2, 51, sl::T04},  {5, 40, sl::T13},  {7, 1, sl::T04},
      {8, 23, sl::T10},  {9, 5, sl::T05},   {10, 1, sl::T10}, {10, 30, sl::T05}, {10, 36, sl::T05}, {11, 28, sl::T15},
      {11, 32, sl::T06}, {11, 33, sl::T04}, {13, 8, sl::T06}, {14, 1, sl::T04},  {16, 4, sl::T09},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    const StorySceneTable* table = StoryScene::TableOfStep(row.step);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(SpeakerLabels(*table), row.speakers);
    EXPECT_EQ(EffectLines(*table), row.effects);
    const StoryStep& last = table->steps.back();
    EXPECT_EQ(last.text, row.step <= 9 ? sl::T02 : sl::T01);
    // Lines of their own have texts of their own.
    for (size_t i = 0; i < table->steps.size(); ++i) {
      const StoryStep& step = table->steps[i];
      if (step.onChoice == nullptr && !step.storyKey) {
        EXPECT_FALSE(step.text.empty()) << i + 1;
      }
    }
  }
  for (const auto& [step, line, text] : shared)
    EXPECT_EQ(StoryScene::TableOfStep(step)->steps[static_cast<size_t>(line - 1)].text, text) << step << ":" << line;
  for (int step : {0, 2, 3, 15, 22, 25}) EXPECT_TRUE(StoryScene::TableOfStep(step)->steps.front().storyKey) << step;
  // The rank-and-file ids, and one of each pair that a battle fills from.
  for (std::string_view id : {sl::P07, sl::P08, sl::P09, sl::P14, sl::P50})
    EXPECT_TRUE(BtlInfo::IsGenericKey(id)) << id;
  EXPECT_TRUE(BtlInfo::IsGenericKey(sl::P03) || BtlInfo::IsGenericKey(sl::P04));
  EXPECT_TRUE(BtlInfo::IsGenericKey(sl::P05) || BtlInfo::IsGenericKey(sl::P06));
}

class StoryScenePlay : public StoryScenePlayFixture {
 protected:
  void SetUp() override {
    StoryScenePlayFixture::SetUp();
    ctl->sltLayout = MoreSelectDlg::Build(canvas, "sltLayout");
    root = std::make_shared<PlotEvent>(ctl, nullptr);
    // The travel event's part of the close: the queue is emptied.
    closer = MessageDelegate([this](MsgCenter::Type t, const std::any&) {
      if (t == MsgCenter::Type::Story_End) root->ClearSteps();
    });
    MsgCenter::GetInstance().AddListener(closer);
  }
  void TearDown() override {
    MsgCenter::GetInstance().RemoveListener(closer);
    StoryScenePlayFixture::TearDown();
  }

  void Play(int step) {
    Player().storyStep = step;
    StoryScene::Create(ctl, nullptr, root, *StoryScene::TableOfStep(step));
    box->StartDialog(root);
    Step();
  }
  static std::vector<std::string> Enemies(const BtlInfo& info) { return *info.groups.back(); }
  int Sachets() {
    if (HeroBag().FindItemAnyList("香囊", 2)) return 2;
    return HeroBag().FindItemAnyList("香囊", 1) ? 1 : 0;
  }

  std::shared_ptr<PlotEvent> root;
  MessageDelegate closer;
};

TEST_F(StoryScenePlay, AHandlerRunsAtTheTapAfterItsLineAndTheCloseMovesTheStoryOnce) {
  Play(2);
  TapTimes(25);  // line 26 is on screen: its battle waits for the next tap
  EXPECT_EQ(NewestText(), StoryScene::TableOfStep(2)->steps[25].text);
  EXPECT_TRUE(Battles().empty());
  Tap();
  ASSERT_EQ(Battles().size(), 1u);
  EXPECT_EQ(Enemies(*Battles()[0]), std::vector<std::string>(3, std::string(sl::P50)));
  // The story's first fight is the game's first battle.
  EXPECT_EQ(Battles()[0]->kind, BtlInfo::Type::GameFirst);
  EXPECT_EQ(NewestText(), StoryScene::TableOfStep(2)->steps[26].text);
  TapTimes(26);  // to the closing line
  EXPECT_EQ(NewestText(), std::string(sl::T02));
  EXPECT_EQ(Count(MsgCenter::Type::Story_End), 0);
  Tap();
  EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
  EXPECT_EQ(Player().storyStep, 3);
}

// The line the script gives as a person's id shows that person's name.
TEST_F(StoryScenePlay, ALineGivenAsAPersonsIdShowsTheName) {
  Play(46);
  TapTimes(4);  // line 5: the old fisherman names himself
  EXPECT_EQ(StoryScene::TableOfStep(46)->steps[4].text, sl::P26);
  EXPECT_EQ(NewestText(), std::string(PersonTable::Find(sl::P26)->name));
}

TEST_F(StoryScenePlay, StepZeroClosesThenMovesToPlaceOneAndStoresNoTask) {
  Play(0);
  EXPECT_EQ(NewestText(), ctl->storyManager->GetStoryText(0));  // the story key first
  TapTimes(16);
  tip->Close(true);
  Tap();  // past line 17: the tip
  EXPECT_TRUE(tip->IsShowing());
  const size_t tasks = TaskManager::GetTaskManager().GetSavedTasks().size();
  Tap();
  std::vector<MsgCenter::Type> order;
  for (const auto& p : posts)
    if (p.type == MsgCenter::Type::Story_End || p.type == MsgCenter::Type::Map_Change) order.push_back(p.type);
  EXPECT_EQ(order, (std::vector<MsgCenter::Type>{MsgCenter::Type::Story_End, MsgCenter::Type::Map_Change}));
  for (const auto& p : posts)
    if (p.type == MsgCenter::Type::Map_Change) {
      EXPECT_EQ(*PayloadAs<int>(p.payload), 1);
    }
  EXPECT_EQ(TaskManager::GetTaskManager().GetSavedTasks().size(), tasks);
  EXPECT_EQ(Player().storyStep, 1);
}

TEST_F(StoryScenePlay, StepOneGivesItsItemOnceAndTheValueWhileTheSecondDialogIsOpen) {
  Play(1);
  TapTimes(10);
  EXPECT_EQ(Sachets(), 0);
  Tap();  // past line 11
  EXPECT_EQ(Sachets(), 1);
  EXPECT_TRUE(ctl->sltLayout->GetObject()->ActiveSelf());
  ctl->sltLayout->OnChoice(0);  // the dialog's one button shows the box again
  TapTimes(3);
  EXPECT_EQ(Sachets(), 1);
  Player().lvTimed = 0;  // a cap of 500
  const int before = Player().resTimed;
  Tap();  // past the closing line
  EXPECT_EQ(Player().resTimed, before + 1000);
  EXPECT_TRUE(ctl->sltLayout->GetObject()->ActiveSelf());
  EXPECT_EQ(Player().storyStep, 2);
  EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
}

TEST_F(StoryScenePlay, StepNinesChoiceEitherPaysOrFightsAndBothEndWithTheLastLines) {
  const auto& steps = StoryScene::TableOfStep(9)->steps;
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    posts.clear();
    root->ClearSteps();
    Player().storyStep = 9;
    Player().resYl = 500;
    Play(9);
    TapTimes(11);
    ASSERT_NE(box->choicePanel, nullptr);
    ASSERT_TRUE(box->choicePanel->ActiveSelf());
    box->choicePanel->Child(static_cast<size_t>(option))->GetComponent<engine::Button>()->Click();
    if (option == 0) {
      EXPECT_EQ(Player().resYl, -1300);
      EXPECT_TRUE(tip->IsShowing());
      TapTimes(1);  // the second added line
    } else {
      EXPECT_EQ(NewestText(), std::string(sl::T14));
      TapTimes(2);  // line S03 with the battle on screen
      EXPECT_TRUE(Battles().empty());
      Tap();  // the battle; lost with the hero alive, the scene goes on
      ASSERT_EQ(Battles().size(), 1u);
      const std::vector<std::string> enemies = Enemies(*Battles()[0]);
      ASSERT_EQ(enemies.size(), 10u);
      EXPECT_EQ(enemies[0], sl::P03);
      EXPECT_EQ(enemies[1], sl::P04);
      EXPECT_EQ(enemies[2], sl::P04);
      EXPECT_EQ(Player().resYl, 500);
    }
    Tap();
    EXPECT_EQ(NewestText(), steps[12].text);  // line 13 follows either branch
    Tap();
    EXPECT_EQ(NewestText(), steps[13].text);
    Tap();
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
    EXPECT_EQ(Player().storyStep, 10);
  }
}

TEST_F(StoryScenePlay, StepTwelveStartsThreeBattlesAndAFallenHeroReplaysItFromTheStart) {
  Play(12);
  Tap();
  TapTimes(1);  // past line 2: the first battle
  ASSERT_EQ(Battles().size(), 1u);
  Tap();  // the second
  ASSERT_EQ(Battles().size(), 2u);
  for (const auto& battle : Battles()) EXPECT_EQ(Enemies(*battle), std::vector<std::string>(6, std::string(sl::P07)));
  // The hero falls: the travel event empties the queue; the counter stays.
  root->ClearSteps();
  EXPECT_EQ(Player().storyStep, 12);
  posts.clear();
  Play(12);
  EXPECT_EQ(NewestText(), StoryScene::TableOfStep(12)->steps[0].text);
  TapTimes(4);
  EXPECT_EQ(Battles().size(), 3u);
}

TEST_F(StoryScenePlay, StepFifteenTakesEightHundredWhateverTheBalanceWithItsTip) {
  Player().resYl = 300;
  Play(15);
  TapTimes(22);  // line 23 on screen
  EXPECT_EQ(Player().resYl, 300);
  tip->Close(true);
  Tap();
  EXPECT_EQ(Player().resYl, -500);
  EXPECT_TRUE(tip->IsShowing());
}

TEST_F(StoryScenePlay, StepSeventeensBattlesStartAtTheTapsAfterLinesNineTenAndEleven) {
  Play(17);
  TapTimes(8);  // line 9 on screen
  EXPECT_TRUE(Battles().empty());
  for (size_t n = 1; n <= 3; ++n) {
    Tap();
    ASSERT_EQ(Battles().size(), n);
  }
  EXPECT_EQ(Enemies(*Battles()[0]), std::vector<std::string>(6, std::string(sl::P09)));
  EXPECT_EQ(Enemies(*Battles()[1]), std::vector<std::string>(6, std::string(sl::P09)));
  const std::vector<std::string> last = Enemies(*Battles()[2]);
  ASSERT_EQ(last.size(), 8u);
  EXPECT_EQ(last[0], sl::P10);
  for (size_t i = 1; i < last.size(); ++i) EXPECT_EQ(last[i], sl::P09);
}

TEST_F(StoryScenePlay, StepTwentysStandHasTheLeaderTwoAlliesAndTwentyEnemies) {
  Play(20);
  TapTimes(37);  // past line 37: its tip, then the battle
  ASSERT_EQ(Battles().size(), 4u);
  EXPECT_TRUE(tip->IsShowing());
  const BtlInfo& stand = *Battles()[3];
  const std::vector<std::string> enemies = Enemies(stand);
  ASSERT_EQ(enemies.size(), 20u);
  EXPECT_EQ(enemies[0], sl::P13);
  EXPECT_EQ(enemies[1], sl::P10);
  for (size_t i = 2; i < enemies.size(); ++i) EXPECT_EQ(enemies[i], sl::P09);
  // The save's team flag is off: the leader and the two allies only.
  const std::vector<std::string>& side = *stand.groups.front();
  ASSERT_EQ(side.size(), 3u);
  EXPECT_EQ(side[1], sl::P11);
  EXPECT_EQ(side[2], sl::P12);
}

TEST_F(StoryScenePlay, StepTwentyFivesKeeperIsOneEnemyAndItsGuardsFillTheSideExactly) {
  Play(25);
  TapTimes(27);
  ASSERT_EQ(Battles().size(), 2u);
  EXPECT_EQ(Enemies(*Battles()[0]),
            (std::vector<std::string>{std::string(sl::P51), std::string(sl::P55), std::string(sl::P55)}));
  EXPECT_EQ(Enemies(*Battles()[1]), std::vector<std::string>{std::string(sl::P56)});
}

TEST_F(StoryScenePlay, TheStoryManagerBuildsTheRunningStepsSceneAndNoneFromSeventyFive) {
  StoryScene::Register();
  Player().storyStep = 4;
  auto scene = ctl->storyManager->CreateStoryScene(ctl, nullptr, root);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->key, "PlotScene55");
  EXPECT_EQ(root->StepCount(), StoryScene::TableOfStep(4)->steps.size());
  Player().storyStep = 75;
  EXPECT_EQ(ctl->storyManager->CreateStoryScene(ctl, nullptr, root), nullptr);
}

}  // namespace
}  // namespace game::test
