// The story scenes of steps 26 to 37: each table against its script (lines, speakers,
// handler lines, shared texts), and each scene played to its close in the dialogue box with
// the battles, tips and texts that its taps bring.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "StoryScenePlay.h"
#include "StoryTableCheck.h"
#include "core/DialogBox.h"
#include "core/DialogTestSupport.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "missions/BtlInfo.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"
#include "story/StoryManager.h"

namespace game::test {
namespace {

namespace sl = story_labels;

// Checks a run of story scenes in two ways: as static tables, and tapped through in the dialogue
// box. Scripts() holds the speakers, handler lines and key lines for the table test and the naming
// test, while the play test carries its own battles and tips. Line numbers count from 1, as in
// this helper's result, and a tap has the number of the line it leaves. When a scene posts its
// close, the play fixture's listener empties the queue, as the travel event would, so the next
// scene can start on the same root.
std::vector<int> StoryKeyLines(const StorySceneTable& table) {
  std::vector<int> out;
  for (size_t i = 0; i < table.steps.size(); ++i)
    if (table.steps[i].storyKey) out.push_back(static_cast<int>(i) + 1);
  return out;
}

// What one step's table must hold. The speakers are one label per line, parted by spaces, so their
// number also fixes the number of lines.
struct Script {
  int step;
  const char* scene;
  std::string speakers;
  std::vector<int> handlers;  // the last one is the close
  // Lines whose text is looked up in the story manager by step, and not stored in the table.
  std::vector<int> storyKey;
};

// Built once on first use and shared by reference, so callers may keep references to its rows.
const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      {26,
       "PlotScene19",
       "S01 S01 S01 S07 S02 S01 S01 S03 S04 S03 S02 S05 S02 S02 S05 S04 S05 S01 S04 S05 S04 S03 S04 S04 S05 S03 S01",
       {27},
       {1}},
      {27,
       "PlotScene20",
       "S01 S01 S01 S01 S01 S03 S05 S04 S01 S01 S04 S02 S02 S07 S03 S01 S01 S04 S05 S04 S03 S01 S02 S01 S07 S01 "
       "S03 S01 S01 S02 S05 S07 S03 S01",
       {25, 27, 34},
       {2}},
      {28, "PlotScene21", "S01 S01 S04 S03 S04 S05 S02 S05 S02 S03 S01 S01 S05 S03 S04 S03 S01", {16, 17}, {}},
      {29,
       "PlotScene23",
       "S01 S01 S02 S03 S05 S03 S05 S01 S45 S05 S01 S45 S05 S45 S01 S45 S01 S38 S05 S38 S01 S38 S01 S27 S38 S27 "
       "S01 S45 S27 S05 S01 S27 S01 S05 S01",
       {35},
       {1}},
      {30,
       "PlotScene24",
       "S01 S01 S01 S01 S01 S01 S01 S08 S02 S08 S01 S08 S36 S08 S02 S36 S03 S36 S02 S01 S08 S36 S02 S36 S02 S05 "
       "S03 S02 S36 S01 S01",
       {7, 31},
       {1}},
      {31,
       "PlotScene25",
       "S01 S01 S07 S04 S08 S01 S07 S01 S01 S12 S08 S80 S79 S01 S01 S04 S05 S03 S08 S01",
       {12, 20},
       {1}},
      {32,
       "PlotScene26",
       "S01 S01 S01 S01 S35 S12 S01 S35 S01 S01 S01 S12 S02 S12 S01 S01 S12 S01 S01 S01 S01 S12 S02 S12 S01 S01",
       {26},
       {1}},
      {33,
       "PlotScene27",
       "S01 S01 S02 S12 S02 S12 S02 S12 S02 S12 S02 S12 S08 S12 S08 S03 S08 S03 S04 S08 S04 S03 S04 S08 S02 S08 "
       "S01 S12 S01 S02 S01",
       {31},
       {}},
      {34,
       "PlotScene28",
       "S01 S02 S05 S04 S05 S01 S05 S02 S01 S07 S05 S01 S01 S01 S01 S02 S07 S02 S04 S07 S01 S02 S08 S02 S02 S11 "
       "S02 S01 S01",
       {29},
       {}},
      {35,
       "PlotScene29",
       "S01 S01 S01 S01 S01 S01 S07 S02 S01 S11 S04 S07 S02 S01 S11 S02 S11 S04 S23 S01 S02 S11 S04 S01 S02 S04 "
       "S01 S23 S01 S02 S11 S01 S02 S01 S23 S01",
       {36},
       {}},
      {36,
       "PlotScene30",
       "S01 S11 S23 S01 S01 S01 S01 S23 S01 S04 S23 S01 S02 S01 S23 S02 S23 S49 S01 S23 S01 S01 S01 S11 S02 S11 "
       "S02 S01 S23 S01 S02 S11 S01",
       {18, 33},
       {}},
      {37,
       "PlotScene31",
       "S02 S04 S02 S04 S04 S02 S04 S02 S02 S01 S07 S02 S07 S04 S07 S02 S07 S02 S02 S07 S02 S07 S01 S01 S04 S01 S01",
       {26, 27},
       {}},
  };
  return scripts;
}

// Copies the labels into strings, because a battle's groups hold strings and are compared as whole
// vectors.
std::vector<std::string> Ids(std::initializer_list<std::string_view> ids) {
  return std::vector<std::string>(ids.begin(), ids.end());
}

TEST(Steps26To37Tables, EachStepQueuesItsScriptsSpeakersHandlersAndTexts) {
  // Texts shared by label at their places (step, line, text); the closing lines come on top.
  const std::tuple<int, int, std::string_view> shared[] = {
      {26, 2, sl::T12},  {27, 1, sl::T17},  {28, 1, sl::T10},  {28, 2, sl::T12},  {32, 10, sl::T17}, {33, 1, sl::T12},
      {33, 21, sl::T18}, {34, 24, sl::T06}, {35, 13, sl::T15}, {35, 21, sl::T18}, {37, 18, sl::T06},
  };
  // Texts that have a label of their own. A line that uses one of them must be listed in the table
  // above or be the closing line.
  const std::set<std::string_view> labelled = {
      sl::T01, sl::T02, sl::T03, sl::T04, sl::T05, sl::T06, sl::T07, sl::T09, sl::T10,
      sl::T11, sl::T12, sl::T13, sl::T14, sl::T15, sl::T16, sl::T17, sl::T18, sl::T19,
      sl::T20, sl::T21, sl::T22, sl::T23, sl::T24, sl::T25, sl::T26, sl::T27,
  };
  // Keeps only the places, for a quick test whether a line is exempt from the rule on own texts;
  // the texts themselves are compared after the loop.
  std::set<std::pair<int, int>> sharedAt;
  for (const auto& [step, line, text] : shared) sharedAt.insert({step, line});
  // Declared outside the loop over the scripts, so a text repeated in another scene is caught as
  // well as one repeated within its scene.
  std::map<std::string_view, std::string> ownTexts;  // text -> where it is first used

  for (const Script& script : Scripts()) {
    SCOPED_TRACE(script.step);
    const StorySceneTable* table = StoryScene::TableOfStep(script.step);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->onCreate, nullptr);
    EXPECT_EQ(SpeakerLabels(*table), script.speakers);
    EXPECT_EQ(EffectLines(*table), script.handlers);
    EXPECT_EQ(StoryKeyLines(*table), script.storyKey);
    EXPECT_EQ(table->steps.back().text, sl::T01);
    for (size_t i = 0; i + 1 < table->steps.size(); ++i) {
      const StoryStep& step = table->steps[i];
      const int line = static_cast<int>(i) + 1;
      // Key lines take their text from the manager and shared lines repeat a label on purpose, so
      // neither can meet the checks below.
      if (step.storyKey || sharedAt.count({script.step, line}) != 0) continue;
      // Every other line has a fixed text of its own, in no other line of these scenes.
      EXPECT_FALSE(step.text.empty()) << line;
      EXPECT_EQ(labelled.count(step.text), 0u) << line;
      // emplace keeps an existing entry and returns it, so on a repeat the message names the first
      // use, for example "26:3".
      const auto [it, fresh] = ownTexts.emplace(step.text, std::to_string(script.step) + ":" + std::to_string(line));
      EXPECT_TRUE(fresh) << line << " repeats " << it->second;
    }
  }
  for (const auto& [step, line, text] : shared)
    EXPECT_EQ(StoryScene::TableOfStep(step)->steps[static_cast<size_t>(line - 1)].text, text) << step << ":" << line;
  // The cities: steps that share a story key play in one city.
  StoryManager manager;
  // The groups reach beyond steps 26 to 37, so changing a city here also affects scenes tested
  // elsewhere. Each step is compared with the first of its group.
  const std::vector<std::vector<int>> sameCity = {
      {26, 27, 44}, {28, 6, 7, 8, 10, 49}, {30, 22, 23, 24, 32, 33}, {34, 35, 36, 37, 38, 39, 40}};
  for (const auto& steps : sameCity)
    for (int step : steps) EXPECT_EQ(manager.GetStoryText(step), manager.GetStoryText(steps[0])) << step;
  // These two steps have a city to themselves, so their text must differ from that of each other
  // step below kLastStep.
  for (int step : {29, 31})
    for (int other = 0; other < StoryManager::kLastStep; ++other)
      if (other != step) {
        EXPECT_NE(manager.GetStoryText(step), manager.GetStoryText(other)) << step << "/" << other;
      }
  // Step 31's rank-and-file id fills its side; step 36 fills from one of its two.
  EXPECT_TRUE(BtlInfo::IsGenericKey(sl::P14));
  // Either id will do: one generic key is enough to fill the remaining slots of step 36's side.
  EXPECT_TRUE(BtlInfo::IsGenericKey(sl::P20) || BtlInfo::IsGenericKey(sl::P21));
}

class Steps26To37Play : public StoryScenePlayFixture {
 protected:
  void SetUp() override {
    StoryScenePlayFixture::SetUp();
    root = std::make_shared<PlotEvent>(ctl, nullptr);
    // The travel event's part of the close: the queue is emptied.
    closer = MessageDelegate([this](MsgCenter::Type t, const std::any&) {
      if (t == MsgCenter::Type::Story_End) root->ClearSteps();
    });
    MsgCenter::GetInstance().AddListener(closer);
  }
  void TearDown() override {
    // The delegate captures this fixture, so it must leave the message centre before the fixture
    // is gone.
    MsgCenter::GetInstance().RemoveListener(closer);
    StoryScenePlayFixture::TearDown();
  }

  // Sets the save's counter first, since the close is later checked by that counter moving to step
  // + 1. The scene then fills root's queue, and the box has to start after that to find the first
  // line.
  std::shared_ptr<StoryScene> Play(int step) {
    Player().storyStep = step;
    auto scene = StoryScene::Create(ctl, nullptr, root, *StoryScene::TableOfStep(step));
    box->StartDialog(root);
    Step();
    return scene;
  }

  std::shared_ptr<PlotEvent> root;
  // Kept as a member because TearDown must hand the same delegate back for removal.
  MessageDelegate closer;
};

// Each scene tap by tap: the texts shown, the battles and tips at the taps after their lines,
// and the one close after the last line.
TEST_F(Steps26To37Play, EveryScenePlaysItsLinesBattlesAndTipsToOneClose) {
  struct Expected {
    int step;
    std::vector<int> tipTaps;
    std::vector<std::pair<int, std::vector<std::string>>> battles;  // tap, enemy side
  };
  const Expected expected[] = {
      {26, {}, {}},
      {27, {}, {{25, Ids({sl::P15})}, {27, Ids({sl::P15})}}},
      {28, {16}, {}},
      {29, {}, {}},
      {30, {}, {{7, Ids({sl::P16, sl::P17, sl::P17})}}},
      {31, {}, {{12, Ids({sl::P18, sl::P19, sl::P14, sl::P14, sl::P14, sl::P14})}}},
      {32, {}, {}},
      {33, {}, {}},
      {34, {}, {}},
      {35, {}, {}},
      {36, {}, {{18, Ids({sl::P20, sl::P21, sl::P21, sl::P21, sl::P21, sl::P21})}}},
      {37, {26}, {}},
  };
  // The save's team joins every one of these battles behind the leader.
  Player().followersJoin = true;
  Player().followerIds = {"ally_a", "ally_b"};
  // The leader comes first and the followers keep the order of the save, since the side is
  // compared as an ordered list.
  const std::vector<std::string> side = {std::string(BtlInfo::kHeroKey), "ally_a", "ally_b"};

  for (const Expected& e : expected) {
    SCOPED_TRACE(e.step);
    posts.clear();
    // Posts and queue are shared by all rows; anything left from the last scene would be counted
    // in this one.
    root->ClearSteps();
    const StorySceneTable& table = *StoryScene::TableOfStep(e.step);
    // Takes an index from 0 and returns the text that line should show, from the manager for key
    // lines and from the table otherwise.
    const auto shown = [&](size_t i) {
      return table.steps[i].storyKey ? ctl->storyManager->GetStoryText(e.step) : std::string(table.steps[i].text);
    };
    Play(e.step);
    EXPECT_EQ(NewestText(), shown(0));
    std::vector<int> tipTaps;
    std::vector<int> battleTaps;
    const int lines = static_cast<int>(table.steps.size());
    for (int tap = 1; tap <= lines; ++tap) {
      // A tip stays open across taps, so it is closed first; one that shows afterwards must come
      // from this tap.
      tip->Close(true);
      const size_t battlesBefore = Battles().size();
      // Checked before each tap, so a close posted by any line but the last fails at the tap that
      // follows it.
      ASSERT_EQ(Count(MsgCenter::Type::Story_End), 0) << tap;
      Tap();
      if (tip->IsShowing()) tipTaps.push_back(tap);
      if (Battles().size() > battlesBefore) battleTaps.push_back(tap);
      if (tap < lines) {
        EXPECT_EQ(NewestText(), shown(static_cast<size_t>(tap))) << tap;
      }
    }
    EXPECT_EQ(tipTaps, e.tipTaps);
    std::vector<int> wantTaps;
    for (const auto& [tap, enemies] : e.battles) wantTaps.push_back(tap);
    EXPECT_EQ(battleTaps, wantTaps);
    const auto battles = Battles();
    // Stops here on a wrong number, because the loop below indexes the expected battles by the
    // same position.
    ASSERT_EQ(battles.size(), e.battles.size());
    for (size_t i = 0; i < battles.size(); ++i) {
      EXPECT_EQ(battles[i]->kind, BtlInfo::Type::Normal);
      ASSERT_EQ(battles[i]->groups.size(), 2u);
      EXPECT_EQ(*battles[i]->groups.front(), side);
      EXPECT_EQ(*battles[i]->groups.back(), e.battles[i].second);
    }
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
    // The counter moves by exactly one, so a close that ran twice would show here too.
    EXPECT_EQ(Player().storyStep, e.step + 1);
  }
}

// The team stays home when the save's team flag is off: the leader fights alone.
TEST_F(Steps26To37Play, WithoutTheTeamFlagTheLeaderFightsStepThirtysLootersAlone) {
  Player().followersJoin = false;
  Player().followerIds = {"ally_a"};
  Play(30);
  for (int tap = 0; tap < 7; ++tap) Tap();
  const auto battles = Battles();
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(*battles[0]->groups.front(), std::vector<std::string>{std::string(BtlInfo::kHeroKey)});
  // Its three ids are the whole side, in their order.
  EXPECT_EQ(*battles[0]->groups.back(), Ids({sl::P16, sl::P17, sl::P17}));
}

TEST_F(Steps26To37Play, TheStoryManagerBuildsEachStepsSceneUnderItsName) {
  // The manager can build scenes by name only once they are registered, so this comes before the
  // loop.
  StoryScene::Register();
  for (const Script& script : Scripts()) {
    SCOPED_TRACE(script.step);
    // The step count below is compared with a single table, so steps left from the previous scene
    // would spoil it.
    root->ClearSteps();
    Player().storyStep = script.step;
    // No step is passed in: the manager picks the scene from the player's storyStep, which is why
    // it is set just before.
    auto scene = ctl->storyManager->CreateStoryScene(ctl, nullptr, root);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->key, script.scene);
    EXPECT_EQ(root->StepCount(), StoryScene::TableOfStep(script.step)->steps.size());
  }
}

}  // namespace
}  // namespace game::test
