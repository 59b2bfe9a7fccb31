// The story scenes of steps 62 to 74 and the end of the story: the tables against the
// script, the scenes played tap by tap (battles, the drawn persons of step 73 and its lock on
// the second mode's screens, a fallen hero), and what is left once the last step closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "StoryScenePlay.h"
#include "StoryTableCheck.h"
#include "core/DialogBox.h"
#include "core/DialogTestSupport.h"
#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/MoreSelectDlg.h"
#include "core/Utils.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "missions/BtlInfo.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"
#include "plots/steps/PlotScene71.h"
#include "story/PlaceTravelTask.h"
#include "story/StoryManager.h"
#include "world/CtyInfo.h"

namespace game::test {
namespace {

namespace sl = story_labels;
using Ids = std::vector<std::string>;

Ids PoolIds() {
  return {std::string(sl::P57), std::string(sl::P58), std::string(sl::P59), std::string(sl::P60), std::string(sl::P16),
          std::string(sl::P61), std::string(sl::P26), std::string(sl::P62), std::string(sl::P63), std::string(sl::P64),
          std::string(sl::P34), std::string(sl::P11), std::string(sl::P22), std::string(sl::P65), std::string(sl::P66),
          std::string(sl::P43), std::string(sl::P13), std::string(sl::P35), std::string(sl::P67), std::string(sl::P20),
          std::string(sl::P68), std::string(sl::P27), std::string(sl::P69), std::string(sl::P70)};
}

TEST(Steps62To74Tables, TheStepsQueueTheScriptsLinesSpeakersAndHandlers) {
  ASSERT_EQ(SpeakerLabelMap().size(), 93u) << "two speakers share a text";
  struct Row {
    int step;
    size_t lines;
    std::string speakers;
    std::vector<int> effects;
  };
  const Row rows[] = {
      {62,
       40,
       "S41 S01 S01 S01 S22 S17 S14 S22 S14 S40 S01 S14 S01 S01 S01 S01 S01 S01 S57 S14 S01 S01 S22 S01 S22 S05 "
       "S22 S01 S22 S01 S01 S22 S01 S01 S22 S05 S22 S05 S22 S01",
       {10, 12, 40}},
      {63,
       36,
       "S01 S01 S01 S01 S09 S02 S09 S01 S01 S09 S09 S02 S09 S09 S09 S01 S01 S02 S01 S01 S09 S01 S01 S09 S09 S09 "
       "S09 S02 S09 S02 S01 S01 S01 S01 S01 S01",
       {36}},
      {64,
       47,
       "S09 S01 S09 S02 S09 S02 S09 S02 S09 S09 S02 S09 S02 S09 S09 S02 S09 S09 S09 S01 S02 S01 S02 S09 S02 S09 "
       "S02 S01 S01 S01 S09 S01 S02 S09 S02 S09 S02 S09 S09 S02 S01 S09 S09 S02 S01 S01 S01",
       {47}},
      {65, 8, "S01 S15 S01 S03 S15 S15 S01 S01", {8}},
      {66, 6, "S01 S01 S22 S05 S22 S01", {6}},
      {67,
       46,
       "S01 S01 S39 S02 S39 S02 S39 S01 S02 S01 S39 S02 S01 S01 S02 S01 S01 S01 S54 S01 S02 S54 S01 S02 S01 S18 "
       "S01 S54 S01 S01 S64 S01 S65 S47 S01 S02 S01 S18 S02 S01 S18 S02 S01 S18 S02 S01",
       {46}},
      {68, 24, "S64 S01 S01 S01 S01 S01 S01 S01 S02 S18 S02 S65 S47 S18 S02 S18 S02 S18 S01 S02 S01 S02 S18 S01", {24}},
      {69,
       28,
       "S01 S01 S01 S01 S01 S01 S01 S01 S01 S41 S71 S58 S32 S01 S01 S01 S01 S14 S01 S01 S14 S01 S01 S01 S01 S01 "
       "S01 S01",
       {19, 28}},
      {70, 18, "S01 S14 S05 S14 S02 S14 S03 S14 S02 S14 S02 S14 S02 S14 S14 S02 S14 S01", {5, 18}},
      {71,
       29,
       "S01 S33 S01 S50 S33 S01 S50 S33 S22 S33 S33 S01 S01 S01 S22 S33 S01 S01 S33 S01 S50 S33 S33 S22 S50 S01 "
       "S01 S01 S01",
       {12, 29}},
      {72,
       35,
       "S01 S01 S02 S14 S01 S01 S01 S01 S01 S14 S01 S14 S14 S01 S14 S01 S14 S01 S87 S41 S01 S01 S02 S24 S66 S86 "
       "S02 S01 S25 S01 S01 S01 S85 S40 S01",
       {35}},
      {73,
       21,
       "S01 S01 S01 S71 S01 S14 S14 S14 S14 S14 S01 S01 S01 S11 S01 S02 S11 S02 S11 S02 S01",
       {6, 7, 8, 9, 10, 21}},
      {74,
       61,
       "S01 S02 S11 S02 S01 S02 S02 S11 S01 S01 S01 S01 S01 S11 S01 S01 S02 S03 S02 S01 S03 S01 S01 S01 S01 S01 "
       "S01 S01 S01 S01 S01 S01 S01 S01 S01 S14 S01 S01 S01 S05 S02 S05 S01 S02 S01 S01 S01 S01 S14 S01 S01 S01 "
       "S01 S02 S01 S04 S02 S16 S05 S01 S01",
       {61}},
  };
  // The lines that share a labelled text (step, line, text); every other line has its own.
  const std::tuple<int, int, std::string_view> shared[] = {
      {73, 8, sl::T23}, {73, 9, sl::T23}, {74, 35, sl::T07}, {74, 37, sl::T07}, {74, 44, sl::T07}, {74, 54, sl::T07},
  };
  const std::string_view labelled[] = {
      sl::T01, sl::T02, sl::T03, sl::T04, sl::T05, sl::T06, sl::T07, sl::T09, sl::T10,
      sl::T11, sl::T12, sl::T13, sl::T14, sl::T15, sl::T16, sl::T17, sl::T18, sl::T19,
      sl::T20, sl::T21, sl::T22, sl::T23, sl::T24, sl::T25, sl::T26, sl::T27, GameCtl2::kStoryEndText};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    const StorySceneTable* table = StoryScene::TableOfStep(row.step);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->steps.size(), row.lines);
    EXPECT_EQ(SpeakerLabels(*table), row.speakers);
    EXPECT_EQ(EffectLines(*table), row.effects);
    EXPECT_EQ(table->steps.back().text, sl::T01);
    std::set<std::string_view> seen;
    for (size_t i = 0; i + 1 < table->steps.size(); ++i) {
      const StoryStep& step = table->steps[i];
      EXPECT_FALSE(step.storyKey) << i + 1;
      EXPECT_EQ(step.onChoice, nullptr) << i + 1;
      const int line = static_cast<int>(i) + 1;
      const bool isShared = std::any_of(std::begin(shared), std::end(shared), [&](const auto& s) {
        return std::get<0>(s) == row.step && std::get<1>(s) == line;
      });
      const bool isEnd = row.step == 74 && line == 60;
      if (isShared || isEnd) continue;
      EXPECT_FALSE(step.text.empty()) << line;
      EXPECT_TRUE(seen.insert(step.text).second) << line << " repeats " << step.text;
      EXPECT_EQ(std::find(std::begin(labelled), std::end(labelled), step.text), std::end(labelled)) << line;
    }
  }
  for (const auto& [step, line, text] : shared)
    EXPECT_EQ(StoryScene::TableOfStep(step)->steps[static_cast<size_t>(line - 1)].text, text) << step << ":" << line;
  // Line 60 of the last step is the story's end text: the text the story button compares
  // and the story key list ends on, which is no city's key.
  const std::string_view end = StoryScene::TableOfStep(74)->steps[59].text;
  EXPECT_EQ(end, GameCtl2::kStoryEndText);
  StoryManager story;
  story.BuildStoryTexts();
  ASSERT_EQ(story.StoryTexts().size(), 76u);
  EXPECT_EQ(story.StoryTexts().back(), GameCtl2::kStoryEndText);
  for (int step = 0; step < 75; ++step) EXPECT_NE(story.GetStoryText(step), GameCtl2::kStoryEndText) << step;
  EXPECT_EQ(StoryScene::TableOfStep(75), nullptr);
  // The persons that fight alone are no rank-and-file, so a side is never filled.
  for (std::string_view id : {sl::P45, sl::P46}) EXPECT_FALSE(BtlInfo::IsGenericKey(id)) << id;
}

class Steps62To74Play : public StoryScenePlayFixture {
 protected:
  void SetUp() override {
    StoryScenePlayFixture::SetUp();
    ctl->sltLayout = MoreSelectDlg::Build(canvas, "sltLayout");
    ctl->storyManager->BuildStoryTexts();
    // The travel task as the root: it ends a step on Story_End and a lost story on JQDead;
    // the main controller's part of Story_End is its clearing of the story-scene flag.
    root = std::make_shared<PlaceTravelTask>(ctl, nullptr);
    travel = MessageDelegate([this](MsgCenter::Type t, const std::any& p) {
      if (t == MsgCenter::Type::Story_End) GameGlobals::storySceneActive = false;
      if (t == MsgCenter::Type::Story_End || t == MsgCenter::Type::JQDead) root->OnGameMessage(t, p);
    });
    MsgCenter::GetInstance().AddListener(travel);
    // The save's followers join the battles that take the player's side from the save.
    Player().followersJoin = true;
    Player().followerIds = {"tpl_随从_dizi"};
  }
  void TearDown() override {
    MsgCenter::GetInstance().RemoveListener(travel);
    StoryScenePlayFixture::TearDown();
  }

  // Enters the step's city: the flag the city's event sets, then the scene.
  std::shared_ptr<StoryScene> Enter(int step) {
    Player().storyStep = step;
    GameGlobals::storySceneActive = true;
    auto scene = StoryScene::Create(ctl, nullptr, root, *StoryScene::TableOfStep(step));
    box->StartDialog(root);
    Step();
    return scene;
  }
  // The player's side without the leader, and the enemy side.
  static Ids Allies(const BtlInfo& info) {
    const Ids& side = *info.groups.front();
    EXPECT_EQ(side.front(), BtlInfo::kHeroKey);
    return Ids(side.begin() + 1, side.end());
  }
  static Ids Enemies(const BtlInfo& info) { return *info.groups.back(); }

  // The second mode's controller as far as its buttons need it (never started).
  GameCtl2* SecondMode() {
    if (ctl2 == nullptr) {
      engine::Object* holder = engine::Object::Create("GameCtl2");
      holder->SetActive(false);
      ctl2 = holder->AddComponent<GameCtl2>();
      ctl2->tipLayout = tip;
      ctl2->storyManager = std::make_shared<StoryManager>();
    }
    return ctl2;
  }
  // Pack and team buttons: true when both open their screens, false when both show the busy tip.
  bool ScreensOpen() {
    GameCtl2* mode = SecondMode();
    tip->Close(true);
    const int packs = Count(MsgCenter::Type::Pack_Open);
    const int teams = Count(MsgCenter::Type::Team_Open);
    mode->OnPackClick();
    const bool packBusy = tip->IsShowing() && tip->ContentText() == GameCtl2::kSceneBusyTip;
    tip->Close(true);
    mode->OnTeamClick();
    const bool teamBusy = tip->IsShowing() && tip->ContentText() == GameCtl2::kSceneBusyTip;
    tip->Close(true);
    const bool packOpened = Count(MsgCenter::Type::Pack_Open) > packs;
    const bool teamOpened = Count(MsgCenter::Type::Team_Open) > teams;
    EXPECT_EQ(packOpened, teamOpened);
    EXPECT_NE(packOpened, packBusy);
    EXPECT_NE(teamOpened, teamBusy);
    return packOpened && teamOpened;
  }

  std::shared_ptr<PlaceTravelTask> root;
  MessageDelegate travel;
  GameCtl2* ctl2 = nullptr;
};

// Each scene of the range plays to its close and moves the story on by one; its battles
// start at the taps after their lines, with exactly the script's persons.
TEST_F(Steps62To74Play, EveryScenePlaysToItsCloseAndFightsItsBattlesAtTheirLines) {
  struct Fight {
    int line;
    Ids allies;
    Ids enemies;
  };
  const Ids followers = Player().followerIds;
  const std::map<int, std::vector<Fight>> fights = {
      {62,
       {{10, {std::string(sl::P44)}, {std::string(sl::P43), std::string(sl::P35), std::string(sl::P13)}},
        {12, {std::string(sl::P44)}, {std::string(sl::P45)}}}},
      {69, {{19, followers, {std::string(sl::P45)}}}},
      {70, {{5, followers, {std::string(sl::P45)}}}},
      {71, {{12, {}, {std::string(sl::P46)}}}},
  };
  for (int step = 62; step <= 72; ++step) {
    SCOPED_TRACE(step);
    posts.clear();
    Enter(step);
    const size_t lines = StoryScene::TableOfStep(step)->steps.size();
    std::vector<int> battleLines;
    for (size_t shown = 1; shown < lines; ++shown) {
      const size_t before = Battles().size();
      Tap();
      if (Battles().size() > before) battleLines.push_back(static_cast<int>(shown));
    }
    EXPECT_EQ(NewestText(), std::string(sl::T01));
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 0);
    Tap();
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
    EXPECT_EQ(Player().storyStep, step + 1);
    const auto it = fights.find(step);
    const std::vector<Fight> expected = it != fights.end() ? it->second : std::vector<Fight>{};
    const auto battles = Battles();
    ASSERT_EQ(battles.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(battleLines[i], expected[i].line);
      EXPECT_EQ(Allies(*battles[i]), expected[i].allies) << i;
      EXPECT_EQ(Enemies(*battles[i]), expected[i].enemies) << i;
    }
  }
}

// One scene object of step 73: five battles over its own pool, each person used once.
TEST_F(Steps62To74Play, StepSeventyThreeDrawsEachPoolPersonOnceAndHoldsTheScreensShutUntilItsClose) {
  const Ids pool = PoolIds();
  const std::set<std::string> poolSet(pool.begin(), pool.end());
  ASSERT_EQ(poolSet.size(), 24u);
  std::set<std::string> firstPicks;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    Utils::ResetSharedRandom(seed);
    posts.clear();
    ASSERT_TRUE(ScreensOpen());
    auto scene = std::dynamic_pointer_cast<PlotScene71>(Enter(73));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->key, "PlotScene71");
    EXPECT_TRUE(GameGlobals::plotLock);
    EXPECT_EQ(scene->idPool.size(), 22u);
    const Ids firstSeven(pool.begin(), pool.begin() + 7);
    EXPECT_NE(scene->firstPick, scene->secondPick);
    EXPECT_NE(std::find(firstSeven.begin(), firstSeven.end(), scene->firstPick), firstSeven.end());
    EXPECT_NE(std::find(firstSeven.begin(), firstSeven.end(), scene->secondPick), firstSeven.end());
    firstPicks.insert(scene->firstPick);
    // The rest keeps the fixed order.
    Ids rest = pool;
    std::erase(rest, scene->firstPick);
    std::erase(rest, scene->secondPick);
    EXPECT_EQ(scene->idPool, rest);
    const std::string firstPick = scene->firstPick;
    const std::string secondPick = scene->secondPick;

    TapTimes(5);  // line 6 on screen
    EXPECT_TRUE(Battles().empty());
    EXPECT_FALSE(ScreensOpen());
    for (size_t n = 1; n <= 5; ++n) {
      Tap();
      ASSERT_EQ(Battles().size(), n);
    }
    std::vector<std::string> drawn;
    const auto battles = Battles();
    for (size_t i = 0; i < battles.size(); ++i) {
      const Ids allies = Allies(*battles[i]);
      const Ids enemies = Enemies(*battles[i]);
      EXPECT_EQ(allies.size(), 2u);
      ASSERT_EQ(enemies.size(), 3u);
      drawn.insert(drawn.end(), allies.begin(), allies.end());
      if (i < 4) drawn.insert(drawn.end(), enemies.begin(), enemies.end());
    }
    EXPECT_EQ(Enemies(*battles[4]), (Ids{std::string(sl::P45), firstPick, secondPick}));
    EXPECT_EQ(drawn.size(), 22u);
    std::set<std::string> used(drawn.begin(), drawn.end());
    EXPECT_EQ(used.size(), 22u);
    EXPECT_EQ(used.count(std::string(sl::P45)), 0u);
    EXPECT_EQ(used.count(firstPick), 0u);
    EXPECT_EQ(used.count(secondPick), 0u);
    used.insert(firstPick);
    used.insert(secondPick);
    EXPECT_EQ(used, poolSet);
    EXPECT_TRUE(scene->idPool.empty());

    TapTimes(10);  // line 21 on screen: still shut
    EXPECT_EQ(NewestText(), std::string(sl::T01));
    EXPECT_FALSE(ScreensOpen());
    Tap();
    EXPECT_FALSE(GameGlobals::plotLock);
    EXPECT_TRUE(ScreensOpen());
    EXPECT_EQ(Player().storyStep, 74);
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
  }
  EXPECT_GT(firstPicks.size(), 1u);  // the picks are drawn, not fixed
}

TEST_F(Steps62To74Play, AFallenHeroInStepSeventyThreeOpensTheScreensAndTheNextEntryDrawsAFreshPool) {
  Utils::ResetSharedRandom(11);
  auto first = std::dynamic_pointer_cast<PlotScene71>(Enter(73));
  ASSERT_NE(first, nullptr);
  TapTimes(7);  // past lines 6 and 7: two battles
  ASSERT_EQ(Battles().size(), 2u);
  EXPECT_EQ(first->idPool.size(), 12u);
  MsgCenter::GetInstance().Post(MsgCenter::Type::JQDead);
  EXPECT_FALSE(GameGlobals::plotLock);
  EXPECT_FALSE(GameGlobals::storySceneActive);
  EXPECT_TRUE(ScreensOpen());
  EXPECT_EQ(Player().storyStep, 73);
  Step();
  EXPECT_EQ(NewestText(), std::string(PlaceTravelTask::kStoryLostLine));
  EXPECT_EQ(root->StepCount(), 0u);  // the scene's other lines are gone

  auto second = std::dynamic_pointer_cast<PlotScene71>(Enter(73));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(GameGlobals::plotLock);
  EXPECT_FALSE(ScreensOpen());
  EXPECT_EQ(second->idPool.size(), 22u);
  EXPECT_EQ(root->StepCount(), 20u);  // line 1 on screen
  EXPECT_EQ(NewestText(), StoryScene::TableOfStep(73)->steps[0].text);
}

// The end: the counter rests at 75, no city opens a scene, and the story button shows the end text.
TEST_F(Steps62To74Play, AfterTheLastCloseNoCityOpensAStorySceneAndTheStoryButtonShowsTheEndText) {
  Enter(74);
  TapTimes(59);  // line 60 on screen
  EXPECT_EQ(NewestText(), std::string(GameCtl2::kStoryEndText));
  Tap();
  Tap();
  EXPECT_EQ(Player().storyStep, 75);
  EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
  EXPECT_EQ(ctl->storyManager->GetStoryText(), GameCtl2::kStoryEndText);

  StoryScene::Register();
  const std::set<std::string> cities(ctl->storyManager->StoryTexts().begin(),
                                     ctl->storyManager->StoryTexts().end() - 1);
  for (const std::string& city : cities) {
    SCOPED_TRACE(city);
    auto event = std::make_shared<PlotEvent>(ctl, nullptr);
    event->cityInfo = CtyInfo::Construct(city);
    event->AddCityIntro(std::string(sl::S01), "初到此地。");
    EXPECT_FALSE(GameGlobals::storySceneActive);
    EXPECT_EQ(event->StepCount(), 1u);
  }
  EXPECT_EQ(ctl->storyManager->CreateStoryScene(ctl, nullptr, root), nullptr);
  EXPECT_EQ(Player().storyStep, 75);

  GameCtl2* mode = SecondMode();
  mode->storyStep = Player().storyStep;
  tip->Close(true);
  mode->OnStoryClick();
  EXPECT_EQ(tip->ContentText(), GameCtl2::kStoryEndText);
}

}  // namespace
}  // namespace game::test
