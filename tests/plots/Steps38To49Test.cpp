// The story scenes of steps 38 to 49: their tables against the script, and the scenes
// played tap by tap (which tap starts which battle or tip, the sides of every battle, the
// close only after the closing line, a replay after a fallen hero).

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
#include "engine/Text.h"
#include "engine/Touch.h"
#include "missions/BtlInfo.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"
#include "story/StoryManager.h"
#include "world/PersonTable.h"

namespace game::test {
namespace {

namespace sl = story_labels;

using Ids = std::vector<std::string>;

TEST(Steps38To49Tables, TheScenesQueueTheScriptsLinesSpeakersAndHandlers) {
  struct Row {
    int step;
    std::string speakers;
    std::vector<int> effects;
  };
  const Row rows[] = {
      {38,
       "S01 S01 S03 S02 S05 S02 S07 S04 S03 S04 S01 S02 S04 S01 S05 S02 S03 S01 S01 S01 S01 S05 S02 S07 S01 S01 "
       "S01 S01 S90 S31 S01 S01 S01 S01 S01 S01 S01 S01 S03 S04 S07 S04 S01 S02 S01",
       {45}},
      {39,
       "S01 S01 S01 S04 S02 S04 S02 S01 S01 S01 S02 S04 S02 S01 S01 S01 S29 S31 S01 S01 S02 S04 S01 S01 S01 S01 "
       "S01 S01 S01 S01 S29 S01 S31 S29 S01 S01 S01 S29 S01 S01 S02 S01 S01 S01 S01 S01 S01 S01 S01 S01 S02 S01 "
       "S17 S17 S31 S17 S01 S01",
       {58}},
      {40,
       "S01 S17 S01 S06 S17 S17 S01 S06 S17 S01 S31 S01 S17 S31 S01 S17 S01 S01 S31 S06 S31 S06 S31 S01 S06 S04 "
       "S06 S02 S06 S02 S06 S02 S01 S02 S06 S02 S06 S01 S01",
       {4, 7, 39}},
      {41, "S01 S01 S02 S06 S02 S06 S02 S01 S04 S01 S06 S04 S06 S04 S06 S04 S06 S01", {18}},
      {42,
       "S01 S01 S02 S01 S01 S06 S02 S06 S02 S06 S02 S06 S04 S06 S06 S06 S02 S06 S02 S06 S02 S06 S06 S04 S06 S02 "
       "S06 S02 S06 S02 S01 S01 S02 S06 S02 S06 S04 S06 S01",
       {39}},
      {43,
       "S01 S06 S02 S06 S06 S06 S06 S02 S06 S02 S06 S02 S06 S02 S06 S02 S06 S04 S06 S02 S06 S01 S06 S02 S06 S02 "
       "S06 S02 S06 S02 S06 S04 S06 S02 S06 S02 S06 S04 S06 S02 S01 S01",
       {41, 42}},
      {44, "S01 S01 S05 S02 S05 S04 S03 S05 S02 S05 S02 S03 S04 S01 S07 S01", {16}},
      {45,
       "S01 S01 S04 S02 S01 S05 S07 S02 S01 S04 S02 S01 S02 S01 S01 S01 S01 S01 S13 S08 S01 S13 S08 S13 S08 S13 "
       "S08 S01 S01 S02 S08 S02 S13 S02 S13 S02 S02 S13 S04 S13 S02 S13 S02 S01",
       {17, 26, 39, 43, 44}},
      {46,
       "S01 S01 S13 S08 S13 S01 S13 S05 S01 S13 S01 S05 S02 S03 S04 S01 S13 S01 S01 S03 S04 S13 S02 S13 S01 S13 "
       "S19 S01 S19 S02 S83 S01 S02 S70 S04 S19 S05 S02 S01 S19 S19 S02 S01 S03 S02 S01 S19 S02 S01 S19 S01 S19 "
       "S13 S19 S19 S08 S04 S08 S19 S01 S01 S19 S01 S08 S19 S08 S01 S19 S08 S19 S02 S01 S69 S03 S69 S03 S02 S02 "
       "S03 S02 S03 S01 S02 S01 S70 S19 S01",
       {86, 87}},
      {47,
       "S01 S01 S53 S04 S53 S02 S53 S01 S06 S02 S01 S06 S06 S25 S78 S66 S01 S25 S02 S25 S25 S02 S25 S25 S01 S26 "
       "S01 S26 S05 S06 S05 S01",
       {31, 32}},
      {48,
       "S01 S01 S01 S26 S01 S02 S05 S02 S26 S02 S04 S02 S07 S02 S01 S01 S07 S02 S01 S02 S01 S74 S01 S37 S48 S01 "
       "S74 S07 S02 S01 S37 S01 S37 S04 S01 S07 S01 S37 S01 S26 S05 S01 S01 S08 S05 S04 S01 S01 S37 S01 S01",
       {33, 51}},
      {49,
       "S01 S01 S01 S34 S03 S34 S01 S03 S21 S27 S01 S01 S03 S27 S21 S21 S27 S01 S03 S01 S01 S38 S01 S27 S38 S01 "
       "S01 S27 S40 S01 S01 S01 S82 S38 S27 S27 S01 S01 S01 S68 S01 S67 S01 S40 S01 S01 S40 S67 S01",
       {10, 43, 49}},
  };
  // The lines whose texts the script fixes (step, line, text); every other line's text is its own.
  const std::tuple<int, int, std::string_view> shared[] = {
      {39, 42, sl::T19}, {39, 44, sl::T19}, {45, 34, sl::T20}, {45, 37, sl::T20},
      {46, 5, sl::P26},  {46, 77, sl::T21}, {47, 6, sl::T09},
  };
  const std::set<std::string_view> labelled = {sl::T01, sl::T02, sl::T03, sl::T04, sl::T05, sl::T06, sl::T07,
                                               sl::T09, sl::T10, sl::T11, sl::T12, sl::T13, sl::T14, sl::T15,
                                               sl::T16, sl::T17, sl::T18, sl::T19, sl::T20, sl::T21, sl::T22,
                                               sl::T23, sl::T24, sl::T25, sl::T26, sl::T27, sl::P26};
  ASSERT_EQ(StoryTablesSteps38To49().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    const StorySceneTable* table = StoryScene::TableOfStep(row.step);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(SpeakerLabels(*table), row.speakers);
    EXPECT_EQ(EffectLines(*table), row.effects);
    EXPECT_EQ(table->steps.back().text, sl::T01);
    EXPECT_EQ(table->onCreate, nullptr);
    std::set<std::string_view> own;
    for (size_t i = 0; i < table->steps.size(); ++i) {
      const StoryStep& step = table->steps[i];
      const int line = static_cast<int>(i) + 1;
      EXPECT_FALSE(step.storyKey) << line;
      EXPECT_EQ(step.onChoice, nullptr) << line;
      bool fixed = line == static_cast<int>(table->steps.size());
      for (const auto& [s, l, text] : shared) {
        if (s != row.step || l != line) continue;
        EXPECT_EQ(step.text, text) << line;
        fixed = true;
      }
      if (fixed) continue;
      EXPECT_FALSE(step.text.empty()) << line;
      EXPECT_FALSE(labelled.contains(step.text)) << line << " uses a shared text";
      EXPECT_TRUE(own.insert(step.text).second) << line << " repeats a text of its scene";
    }
  }
  // The fill of step 45's squad and step 48's ten slots rests on these.
  EXPECT_TRUE(BtlInfo::IsGenericKey(sl::P25));
  EXPECT_TRUE(BtlInfo::IsGenericKey(sl::P29));
  EXPECT_FALSE(BtlInfo::IsGenericKey(sl::P27));
  EXPECT_FALSE(BtlInfo::IsGenericKey(sl::P28));
}

class Steps38To49Play : public StoryScenePlayFixture {
 protected:
  void SetUp() override {
    StoryScenePlayFixture::SetUp();
    root = std::make_shared<PlotEvent>(ctl, nullptr);
    // The travel event's part of the close: the queue is emptied.
    closer = MessageDelegate([this](MsgCenter::Type t, const std::any&) {
      if (t == MsgCenter::Type::Story_End) root->ClearSteps();
    });
    MsgCenter::GetInstance().AddListener(closer);
    // A follower who joins battles by the save's flag: the scenes' own sides must leave it out.
    Player().followersJoin = true;
    Player().followerIds = {"follower01"};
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
  static Ids Side(const BtlInfo& info) { return *info.groups.front(); }
  static Ids Enemies(const BtlInfo& info) { return *info.groups.back(); }
  static Ids Leader(std::initializer_list<std::string_view> allies) {
    Ids out{std::string(BtlInfo::kHeroKey)};
    for (std::string_view id : allies) out.emplace_back(id);
    return out;
  }
  static Ids Of(std::initializer_list<std::string_view> ids) { return Ids(ids.begin(), ids.end()); }

  std::shared_ptr<PlotEvent> root;
  MessageDelegate closer;
};

TEST_F(Steps38To49Play, EachSceneStartsItsBattlesAndTipsAtTheTapsAfterTheirLinesAndClosesOnce) {
  struct Row {
    int step;
    std::vector<int> battles;
    std::vector<int> tips;
  };
  const Row rows[] = {
      {38, {}, {}},   {39, {}, {}},   {40, {4, 7}, {}}, {41, {}, {}},
      {42, {}, {}},   {43, {}, {41}}, {44, {}, {}},     {45, {17, 26, 39}, {43}},
      {46, {}, {86}}, {47, {}, {31}}, {48, {33}, {}},   {49, {10, 43}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    posts.clear();
    root->ClearSteps();
    Play(row.step);
    const auto& steps = StoryScene::TableOfStep(row.step)->steps;
    const int lines = static_cast<int>(steps.size());
    std::vector<int> battles;
    std::vector<int> tips;
    for (int line = 1; line < lines; ++line) {
      // A line given as a person's id shows the name.
      const std::string_view text = steps[static_cast<size_t>(line - 1)].text;
      const PersonRow* person = PersonTable::Find(text);
      ASSERT_EQ(NewestText(), person != nullptr ? person->name : text) << line;
      const size_t before = Battles().size();
      tip->Close(true);
      Tap();
      // One tap starts at most one battle, and the next line shows in the same tap.
      ASSERT_LE(Battles().size(), before + 1) << line;
      if (Battles().size() > before) battles.push_back(line);
      if (tip->IsShowing()) tips.push_back(line);
    }
    EXPECT_EQ(battles, row.battles);
    EXPECT_EQ(tips, row.tips);
    EXPECT_EQ(NewestText(), std::string(sl::T01));
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 0);
    EXPECT_EQ(Player().storyStep, row.step);
    Tap();
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
    EXPECT_EQ(Player().storyStep, row.step + 1);
    EXPECT_EQ(Battles().size(), row.battles.size());
  }
}

TEST_F(Steps38To49Play, TheLastTipShowsWithTheClosingLineAndTheCloseWaitsForTheNextTap) {
  for (int step : {43, 46, 47}) {
    SCOPED_TRACE(step);
    posts.clear();
    root->ClearSteps();
    Play(step);
    const int lines = static_cast<int>(StoryScene::TableOfStep(step)->steps.size());
    TapTimes(lines - 2);  // the second-to-last line on screen: its tip waits
    tip->Close(true);
    EXPECT_FALSE(tip->IsShowing());
    Tap();
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_FALSE(tip->ContentText().empty());
    EXPECT_EQ(NewestText(), std::string(sl::T01));
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 0);
    EXPECT_EQ(Player().storyStep, step);
    Tap();
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
    EXPECT_EQ(Player().storyStep, step + 1);
  }
}

TEST_F(Steps38To49Play, BattleSidesAndEnemiesAreExactlyTheScripts) {
  struct Row {
    int step;
    // Per battle: the player's side and the enemy side after the fill.
    std::vector<std::pair<Ids, Ids>> battles;
  };
  Ids step48 = Of({sl::P27, sl::P28});
  step48.resize(10, std::string(sl::P29));
  const Row rows[] = {
      // Step 40: one slot, then three; the drifter stays beside the hero, the follower stays out.
      {40, {{Leader({sl::P22}), Of({sl::P13})}, {Leader({sl::P22}), Of({sl::P13, sl::P23, sl::P24})}}},
      // Step 45: a squad of three of the rank-and-file id on the save's side, then the same
      // single opponent twice with the hero alone.
      {45,
       {{Leader({"follower01"}), Ids(3, std::string(sl::P25))},
        {Leader({}), Of({sl::P26})},
        {Leader({}), Of({sl::P26})}}},
      // Step 48: ten slots from three ids; only the rank-and-file id repeats.
      {48, {{Leader({"follower01"}), step48}}},
      {49, {{Leader({sl::P30}), Of({sl::P31, sl::P32, sl::P33})}, {Leader({sl::P34}), Of({sl::P35, sl::P36})}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    posts.clear();
    root->ClearSteps();
    Play(row.step);
    TapTimes(static_cast<int>(StoryScene::TableOfStep(row.step)->steps.size()));
    const auto battles = Battles();
    ASSERT_EQ(battles.size(), row.battles.size());
    for (size_t i = 0; i < battles.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(battles[i]->kind, BtlInfo::Type::Normal);
      EXPECT_EQ(Side(*battles[i]), row.battles[i].first);
      EXPECT_EQ(Enemies(*battles[i]), row.battles[i].second);
    }
  }
}

TEST_F(Steps38To49Play, AFallenHeroInStepFortyFivesSquadBattleReplaysTheSceneFromItsFirstLine) {
  Play(45);
  TapTimes(17);  // past line 17: the squad battle
  ASSERT_EQ(Battles().size(), 1u);
  // The hero falls: the travel event empties the queue and the counter stays.
  root->ClearSteps();
  EXPECT_EQ(Player().storyStep, 45);
  posts.clear();
  Play(45);
  EXPECT_EQ(NewestText(), StoryScene::TableOfStep(45)->steps[0].text);
  TapTimes(16);
  EXPECT_TRUE(Battles().empty());
  Tap();
  ASSERT_EQ(Battles().size(), 1u);
  EXPECT_EQ(Enemies(*Battles()[0]), Ids(3, std::string(sl::P25)));
}

}  // namespace
}  // namespace game::test
