// The story scenes of steps 50 to 61: their tables against the script, each scene played
// tap by tap (battles, tip, close), and step 60's withheld healing on the deploy panel.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "StoryScenePlay.h"
#include "StoryTableCheck.h"
#include "battle/DeployPanel.h"
#include "core/DialogBox.h"
#include "core/DialogTestSupport.h"
#include "core/GameCtl2.h"
#include "core/GameGlobals.h"
#include "core/MoreSelectDlg.h"
#include "core/RunState.h"
#include "data/Team.h"
#include "engine/Text.h"
#include "engine/Touch.h"
#include "missions/BtlInfo.h"
#include "plots/StoryLabels.h"
#include "plots/StoryScene.h"
#include "story/PlaceTravelTask.h"
#include "story/StoryManager.h"
#include "world/PersonFactory.h"

namespace game::test {
namespace {

namespace sl = story_labels;

// Checks twelve story scenes in two ways. The plain test reads the static tables and compares line
// counts, speakers, handler lines and shared texts with literal rows. The fixture tests build a
// scene into a travel task, let the dialog box play it, and judge the result from the recorded
// messages, the tip and the player's story step. A routing delegate carries scene end and hero
// death from the message centre to the box, so it has to be registered before a scene is played.
// The deploy panel shares the fixture's tip, which is how a refused heal becomes visible to the
// tests.
TEST(Steps50To61Tables, LinesSpeakersHandlersAndSharedTextsFollowTheScript) {
  struct Row {
    int step;
    std::string scene;
    size_t lines;
    std::string speakers;
    // One-based lines that carry a handler, the closing line included. Step 54 has 15 for its
    // battle and 43 for its close.
    std::vector<int> effects;
  };
  const Row rows[] = {
      {50,
       "PlotScene46",
       26,
       "S01 S05 S26 S07 S26 S01 S24 S05 S24 S05 S24 S01 S06 S05 S06 S01 S01 S05 S01 S24 S05 S01 S24 S05 S24 S01",
       {26}},
      {51,
       "PlotScene47",
       26,
       "S01 S01 S02 S01 S01 S02 S09 S02 S09 S02 S09 S02 S09 S09 S02 S01 S09 S02 S09 S02 S09 S02 S09 S02 S09 S01",
       {26}},
      {52,
       "PlotScene48",
       41,
       "S01 S01 S03 S21 S03 S27 S03 S21 S01 S21 S03 S21 S03 S01 S21 S03 S01 S03 S01 S01 S01 S14 S81 S17 S21 S14 "
       "S01 S01 S01 S01 S01 S17 S14 S40 S14 S01 S01 S01 S01 S68 S01",
       {41}},
      {53,
       "PlotScene49",
       25,
       "S01 S01 S04 S01 S01 S01 S03 S26 S03 S25 S15 S25 S01 S01 S25 S25 S01 S25 S25 S04 S07 S08 S03 S26 S01",
       {25}},
      {54,
       "PlotScene50",
       43,
       "S01 S01 S13 S08 S01 S01 S08 S13 S01 S43 S44 S56 S44 S08 S13 S01 S01 S43 S01 S44 S01 S13 S01 S43 S01 S01 "
       "S01 S20 S08 S43 S20 S08 S20 S08 S20 S43 S20 S08 S20 S20 S08 S20 S01",
       {15, 43}},
      {55,
       "PlotScene51",
       21,
       "S01 S01 S04 S26 S01 S26 S29 S26 S29 S01 S04 S01 S29 S04 S29 S04 S29 S04 S01 S29 S01",
       {21}},
      {56,
       "PlotScene52",
       42,
       "S01 S01 S01 S01 S01 S16 S01 S01 S01 S01 S04 S01 S16 S04 S16 S04 S01 S04 S01 S49 S01 S01 S04 S16 S04 S16 "
       "S01 S01 S01 S04 S49 S04 S49 S01 S01 S11 S04 S11 S01 S16 S01 S01",
       {42}},
      {57,
       "PlotScene53",
       54,
       "S01 S01 S01 S13 S08 S01 S13 S01 S08 S13 S01 S08 S01 S01 S01 S13 S01 S01 S13 S08 S01 S13 S01 S01 S01 S01 "
       "S01 S08 S01 S01 S44 S56 S01 S13 S08 S01 S20 S44 S56 S01 S01 S20 S01 S01 S08 S20 S13 S20 S13 S20 S08 S20 "
       "S08 S01",
       {23, 54}},
      {58,
       "PlotScene54",
       42,
       "S01 S01 S32 S11 S01 S23 S16 S01 S01 S84 S01 S11 S01 S32 S23 S01 S16 S04 S16 S04 S16 S01 S11 S04 S16 S01 "
       "S16 S01 S23 S01 S04 S01 S32 S23 S32 S32 S01 S11 S01 S16 S01 S01",
       {14, 42}},
      {59,
       "PlotScene56",
       25,
       "S01 S32 S01 S32 S11 S01 S58 S32 S58 S01 S04 S01 S16 S01 S11 S16 S11 S16 S11 S04 S11 S04 S11 S16 S01",
       {25}},
      {60,
       "PlotScene57",
       39,
       "S01 S01 S08 S20 S01 S08 S01 S47 S08 S47 S01 S01 S76 S01 S57 S01 S13 S08 S37 S13 S37 S75 S48 S13 S48 S01 "
       "S77 S01 S12 S48 S57 S01 S18 S08 S18 S36 S08 S01 S01",
       {16, 17, 18, 20, 29, 38, 39}},
      {61,
       "PlotScene58",
       22,
       "S01 S01 S05 S24 S05 S24 S05 S24 S05 S24 S52 S24 S52 S01 S41 S52 S24 S05 S41 S24 S41 S01",
       {22}},
  };
  // Every shared text of the range where it stands (step, line); elsewhere none appears.
  const std::tuple<int, int, std::string_view> shared[] = {{56, 1, sl::T22}, {58, 1, sl::T22}, {59, 8, sl::T21}};
  // Texts that have a label because they recur or are compared elsewhere are looked for on all
  // lines, so one that slips into an unexpected place fails here.
  const std::string_view labelled[] = {sl::T01, sl::T02, sl::T03, sl::T04, sl::T05, sl::T06, sl::T07, sl::T09, sl::T10,
                                       sl::T11, sl::T12, sl::T13, sl::T14, sl::T15, sl::T16, sl::T17, sl::T18, sl::T19,
                                       sl::T20, sl::T21, sl::T22, sl::T23, sl::T24, sl::T25, sl::T26, sl::T27};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    const StorySceneTable* table = StoryScene::TableOfStep(row.step);
    // Fatal on purpose, since the checks below dereference the table.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(StoryManager::SceneName(StoryManager::SceneNumberOfStep(row.step)), row.scene);
    EXPECT_EQ(table->steps.size(), row.lines);
    EXPECT_EQ(SpeakerLabels(*table), row.speakers);
    EXPECT_EQ(EffectLines(*table), row.effects);
    EXPECT_EQ(table->steps.back().text, sl::T01);
    // Step 60 is the one row whose scene does something at creation: it withholds healing before
    // its first line is shown.
    EXPECT_EQ(table->onCreate != nullptr, row.step == 60);
    // Maps a text to the line where it first stood, so a repeat can name both lines.
    std::map<std::string_view, int> seen;
    for (size_t i = 0; i < table->steps.size(); ++i) {
      const StoryStep& step = table->steps[i];
      const int line = static_cast<int>(i) + 1;
      EXPECT_FALSE(step.storyKey) << line;
      EXPECT_FALSE(step.text.empty()) << line;
      // The subscript would insert a missing key, but the message is evaluated only on failure,
      // when the key is already present.
      EXPECT_EQ(seen.count(step.text), 0u) << line << " repeats line " << seen[step.text];
      seen.emplace(step.text, line);
      std::string_view expected;
      if (line == static_cast<int>(table->steps.size())) expected = sl::T01;
      for (const auto& [s, l, text] : shared)
        if (s == row.step && l == line) expected = text;
      for (std::string_view text : labelled)
        if (text != expected) {
          // With no expectation the text is compared with all 26 labels. With one, that label is
          // left out here and demanded below.
          EXPECT_NE(step.text, text) << line;
        }
      if (!expected.empty()) {
        EXPECT_EQ(step.text, expected) << line;
      }
    }
  }
  // Step 59's saying is the one step 46 gave earlier.
  const StorySceneTable* earlier = StoryScene::TableOfStep(46);
  ASSERT_NE(earlier, nullptr);
  ASSERT_GE(earlier->steps.size(), 77u);
  EXPECT_EQ(earlier->steps[76].text, StoryScene::TableOfStep(59)->steps[7].text);
  // The only rank-and-file ids the range passes are the ones its short lists rely on.
  EXPECT_TRUE(BtlInfo::IsGenericKey(sl::P29));
  EXPECT_TRUE(BtlInfo::IsGenericKey(sl::P42));
  // A rank-and-file id lets a short side be filled up, so these named persons must not count as
  // one. Otherwise step 57's lone P39 could gain company.
  for (std::string_view id : {sl::P20, sl::P27, sl::P28, sl::P37, sl::P38, sl::P39, sl::P40, sl::P41, sl::P43})
    EXPECT_FALSE(BtlInfo::IsGenericKey(id)) << id;
}

// Copies the given ids, then appends fill until the list has the wanted size. P27, P28, P42 with
// fill P42 and size 6 gives P27, P28 and four P42. With the default size 0 nothing is added, and a
// list that is already long enough is never cut.
std::vector<std::string> Ids(std::initializer_list<std::string_view> ids, std::string_view fill = {}, size_t to = 0) {
  std::vector<std::string> out(ids.begin(), ids.end());
  while (out.size() < to) out.emplace_back(fill);
  return out;
}

class Steps50To61Play : public StoryScenePlayFixture {
 protected:
  void SetUp() override {
    StoryScenePlayFixture::SetUp();
    ctl->sltLayout = MoreSelectDlg::Build(canvas, "sltLayout");
    travel = std::make_shared<PlaceTravelTask>(ctl, nullptr);
    // The controller's part: the chapter view hands these on to the travel event.
    route = MessageDelegate([this](MsgCenter::Type t, const std::any& p) {
      // The flag falls before the box handles the end of the scene. Hero death leaves it alone
      // here, so the later check that it is false tests the program's own handling.
      if (t == MsgCenter::Type::Story_End) GameGlobals::storySceneActive = false;
      if (t == MsgCenter::Type::Story_End || t == MsgCenter::Type::JQDead) box->HandleMessage(t, p);
    });
    MsgCenter::GetInstance().AddListener(route);
    // The second mode's deploy panel with one member and food.
    ctl2 = canvas->CreateChild("GameCtl2")->AddComponent<GameCtl2>();
    // The same tip object as the dialogs use, so TryRestore can read the panel's refusal from it.
    ctl2->tipLayout = tip;
    ctl2->team = RunState::GetInstanceRun().GetTeam();
    member = PersonFactory::GetPersonFactory().MakePerson("hero_b", "", 0, -1);
    // A fatal failure here skips the test body, but TearDown still runs. The listener is already
    // registered by then, so its removal stays matched.
    ASSERT_TRUE(member);
    member->unitId = "m1";
    ctl2->team->AddMember(member);
    member->SetHpPoints(300, true);
    deploy = DeployPanel::Build(canvas, "battleSelectLayout", ctl2);
  }
  void TearDown() override {
    // The delegate captures this fixture, so it is taken out before the base class tears down and
    // no late message can reach it.
    MsgCenter::GetInstance().RemoveListener(route);
    StoryScenePlayFixture::TearDown();
  }

  // Entering the step's city: the city event marks the story scene and builds it.
  void Play(int step) {
    // Battles and scene ends are counted from this list, so a scene played after another one in
    // the same test must start from zero.
    posts.clear();
    Player().storyStep = step;
    GameGlobals::storySceneActive = true;
    StoryScene::Create(ctl, nullptr, travel, *StoryScene::TableOfStep(step));
    box->StartDialog(travel);
    Step();
  }
  std::vector<std::vector<std::string>> Enemies() const {
    std::vector<std::vector<std::string>> out;
    // Battles come out in the order they were posted. The last group is the enemy side, and it is
    // copied, so the result does not depend on the messages.
    for (const auto& p : posts)
      if (p.type == MsgCenter::Type::City_GetTo)
        out.push_back(*(*PayloadAs<std::shared_ptr<BtlInfo>>(p.payload))->groups.back());
    return out;
  }

  // Each restore action on a wounded member: healed with food, or refused with the tip.
  enum class Restore { Works, Refused, Mixed };
  // Tries the single heal and the one-key heal, resetting HP, food and tip before each. Two
  // successes give Works and two refusals give Refused. One of each, or an outcome that fits
  // neither, such as a heal that also shows the tip, gives Mixed.
  Restore TryRestore() {
    int works = 0;
    int refused = 0;
    for (int action = 0; action < 2; ++action) {
      member->SetHp(member->GetMaxHp() - 20);
      ctl2->team->food = "10";
      tip->Close(true);
      if (action == 0) deploy->OnUnitHeal(member);
      if (action == 1) deploy->OnOneKeyHeal();
      // Full HP alone is not enough: food must have been spent from the 10 set above.
      const bool healed = member->GetCurrentHp() == member->GetMaxHp() && ctl2->team->GetNumberText11() < 10;
      const bool tipped = tip->IsShowing() && tip->textContent->text == DeployPanel::kHealOffTip;
      works += healed && !tipped ? 1 : 0;
      refused += !healed && ctl2->team->GetNumberText11() == 10 && tipped ? 1 : 0;
    }
    // Leaves no refusal tip behind for the caller's next check.
    tip->Close(true);
    return works == 2 ? Restore::Works : refused == 2 ? Restore::Refused : Restore::Mixed;
  }

  std::shared_ptr<PlaceTravelTask> travel;
  // Kept as a member because TearDown must hand the message centre the same delegate that SetUp
  // registered.
  MessageDelegate route;
  GameCtl2* ctl2 = nullptr;
  std::shared_ptr<UnitData> member;
  DeployPanel* deploy = nullptr;
};

TEST_F(Steps50To61Play, EveryScenePlaysItsLinesStartsItsBattlesAtTheirTapsAndClosesOnce) {
  struct Battle {
    // The one-based line whose tap starts the battle.
    int line;
    // The whole enemy side as posted, after any filling.
    std::vector<std::string> enemies;
  };
  struct Row {
    int step;
    std::vector<Battle> battles;
    // The line whose tap shows the tip. Lines count from 1, so 0 means the scene has none.
    int tipLine;
  };
  const auto P42x = [](size_t n) { return Ids({}, sl::P42, n); };
  const Row rows[] = {
      {50, {}, 0},
      {51, {}, 0},
      {52, {}, 0},
      {53, {}, 0},
      {54, {{15, Ids({sl::P37, sl::P38, sl::P29}, sl::P29, 10)}}, 0},
      {55, {}, 0},
      {56, {}, 0},
      // One opponent, and three given ids: nothing to fill.
      {57, {{23, Ids({sl::P39})}}, 0},
      {58, {{14, Ids({sl::P20, sl::P40, sl::P41})}}, 0},
      {59, {}, 0},
      {60,
       {{16, P42x(6)},
        {17, P42x(6)},
        {18, P42x(6)},
        {20, Ids({sl::P27, sl::P28, sl::P42}, sl::P42, 6)},
        {29, Ids({sl::P43, sl::P42, sl::P42}, sl::P42, 10)}},
       38},
      {61, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.step);
    // One travel task serves all rows, so leftover lines would otherwise play ahead of the next
    // scene.
    travel->ClearSteps();
    const auto& steps = StoryScene::TableOfStep(row.step)->steps;
    Play(row.step);
    size_t started = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      const int line = static_cast<int>(i) + 1;
      ASSERT_EQ(NewestText(), std::string(steps[i].text)) << line;
      // Closed before the tap, so a tip seen afterwards was raised by this very line.
      tip->Close(true);
      Tap();
      while (started < row.battles.size() && row.battles[started].line <= line) ++started;
      const auto enemies = Enemies();
      // Catches a battle that comes early, late or twice, and being fatal it also protects the
      // back() call below.
      ASSERT_EQ(enemies.size(), started) << "after line " << line;
      if (started > 0 && row.battles[started - 1].line == line) {
        EXPECT_EQ(enemies.back(), row.battles[started - 1].enemies) << line;
      }
      EXPECT_EQ(tip->IsShowing(), line == row.tipLine) << line;
      if (line < static_cast<int>(steps.size())) {
        // The scene must not end while lines remain. The tap on the last line is exempt because it
        // closes the scene.
        ASSERT_EQ(Count(MsgCenter::Type::Story_End), 0) << line;
      }
    }
    EXPECT_EQ(Count(MsgCenter::Type::Story_End), 1);
    EXPECT_EQ(Player().storyStep, row.step + 1);
    EXPECT_EQ(travel->StepCount(), 0u);
  }
}

TEST_F(Steps50To61Play, StepSixtyRefusesTheRestoreActionsFromItsCreationToItsClose) {
  // Baseline: proves that the panel, member and food can heal at all, so the refusals below come
  // from the scene.
  EXPECT_EQ(TryRestore(), Restore::Works);
  Play(60);
  EXPECT_FALSE(GameGlobals::healAllowed);
  EXPECT_EQ(TryRestore(), Restore::Refused);
  TapTimes(38);  // through the battles and the tip: the closing line is on screen
  EXPECT_EQ(NewestText(), std::string(sl::T01));
  EXPECT_EQ(TryRestore(), Restore::Refused);
  Tap();
  EXPECT_EQ(Player().storyStep, 61);
  EXPECT_TRUE(GameGlobals::healAllowed);
  EXPECT_EQ(TryRestore(), Restore::Works);
}

TEST_F(Steps50To61Play, AFallenHeroInStepSixtyGivesTheRestoreActionsBackAndTheReplayTakesThemAgain) {
  Play(60);
  TapTimes(16);  // the first battle is on
  ASSERT_EQ(Enemies().size(), 1u);
  MsgCenter::GetInstance().Post(MsgCenter::Type::JQDead);  // as the battle controller does
  // Healing returns although the closing line, which normally gives it back, was never reached.
  EXPECT_TRUE(GameGlobals::healAllowed);
  EXPECT_FALSE(GameGlobals::storySceneActive);
  // A lost scene does not count as played, so the same step is entered again.
  EXPECT_EQ(Player().storyStep, 60);
  ASSERT_EQ(travel->StepCount(), 1u);  // the travel event's one line in place of the rest
  EXPECT_EQ(TryRestore(), Restore::Works);

  Step();
  EXPECT_EQ(NewestText(), std::string(PlaceTravelTask::kStoryLostLine));
  Tap();

  // The next entry into the city builds the scene again from line 1.
  travel->ClearSteps();
  Play(60);
  EXPECT_EQ(NewestText(), std::string(StoryScene::TableOfStep(60)->steps[0].text));
  EXPECT_EQ(TryRestore(), Restore::Refused);
  TapTimes(16);
  // Play cleared the recorded messages, so the battle from the lost run is not counted and one is
  // the right number.
  EXPECT_EQ(Enemies().size(), 1u);
}

}  // namespace
}  // namespace game::test
