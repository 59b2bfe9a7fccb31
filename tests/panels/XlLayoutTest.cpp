// The training screen: the fee by ground, the amounts of a step by the training base,
// the confirmation, the log's length, the stat point limit and the end when GX runs short.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/Utils.h"
#include "data/TrainingTable.h"
#include "data/UnitData.h"
#include "panels/RecordPanelsFixture.h"
#include "panels/XlLayout.h"
#include "skills/Skill.h"
#include "story/Task.h"
#include "story/TaskManager.h"
#include "world/CityItem.h"
#include "world/CityMapPanel.h"
#include "world/PlaceLabels.h"
#include "world/SectInfo.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

// Checks the training numbers directly on TrainingTable and the training screen through XlLayout.
// The screen's fixture stands the hero at a city node, and StartOn can swap in another ground. The
// order is StartTraining, then the ground, then Begin, then steps. The long runs call RunStep by
// hand instead of waiting for frames, with enough GX set beforehand that they do not end early.
TEST(TrainingFee, OwnSectPowerAndNoSect) {
  EXPECT_EQ(TrainingTable::GetFee(true, 0), 300);
  struct Case {
    std::optional<int> power;
    int fee;
  };
  // The expected fees fit 800 less half the power, with the half cut toward zero and a floor of
  // 500: 399 gives 800 - 199 = 601, -5 gives 800 + 2 = 802, and 900 would give 350 but stays at
  // 500. No power counts as 0.
  for (Case c : {Case{600, 500}, Case{900, 500}, Case{0, 800}, Case{399, 601}, Case{-5, 802}, Case{std::nullopt, 800}})
    EXPECT_EQ(TrainingTable::GetFee(false, c.power), c.fee) << c.power.value_or(-999);
}

TEST(TrainingAmounts, FAndTFromTheBase) {
  struct Case {
    int base, f, t;
  };
  const TrainingGround& k2 = TrainingTable::Grounds()[1];
  // f is 3.6 and t 1.2 times the base: a base of 10 gives 36 and 12, so this ground yields 72 for
  // zs and stats[1], and 12 for sxf and stats[0].
  for (Case c : {Case{10, 36, 12}, Case{5, 18, 6}, Case{1000, 3600, 1200}, Case{0, 0, 0}}) {
    const TrainingAmounts a = TrainingTable::AmountsFor(k2, c.base);
    EXPECT_EQ(a.zs, 2 * c.f) << c.base;
    EXPECT_EQ(a.sxf, c.t) << c.base;
    EXPECT_EQ(a.stats[1], 2 * c.f) << c.base;
    EXPECT_EQ(a.stats[0], c.t) << c.base;
  }
}

class XlLayoutTest : public RecordPanelsFixture {
 protected:
  void SetUp() override {
    RecordPanelsFixture::SetUp();
    xl = ctl->xlLayout.Get();
    ASSERT_NE(xl, nullptr);
    hero = ctl->GetPlayerUnit();
    ASSERT_TRUE(hero);
    AtCity("city");
  }
  // A city node named after the city becomes the current one.
  void AtCity(const std::string& name) {
    engine::BuildScope scope;
    ctl->bigMap->currentCity = ctl->bigMap->GetObject()->CreateChild(name)->AddComponent<CityItem>();
  }
  // Starts at the current city, then trains on the given ground.
  void StartOn(const std::string& ground) {
    xl->StartTraining();
    // Set after StartTraining so that these values replace what it took from the current city.
    // ownSect has to follow the ground, because the two together decide the fee.
    xl->ground = ground;
    xl->ownSect = SectMgr::GetInstanceSect().IsPlayerSect(ground);
  }
  XlLayout* xl = nullptr;
  std::shared_ptr<UnitData> hero;
};

TEST_F(XlLayoutTest, TheConfirmationStatesTheFeeAndTheSecondButtonBegins) {
  AtCity(std::string(place::kM1));
  // Without a sect of his own the hero does not get the flat fee of 300, and a power of 100 gives
  // the 750 in the text: 800 - 100 / 2.
  hero->menPai = "";
  SectMgr::GetInstanceSect().GetSect(std::string(place::kM1))->power = 100;
  xl->StartTraining();
  ASSERT_TRUE(Tips().IsSelectShowing());
  EXPECT_EQ(Tips().SelectText(), std::string(TrainingTable::Find(place::kM1)->intro) + "每次修炼消耗750体力");
  EXPECT_FALSE(xl->IsShown());
  // On this question btnN begins and btnY declines, the reverse of the holdings screen, where btnY
  // accepts.
  Tips().btnN->Click();
  EXPECT_TRUE(xl->IsShown());

  // A city that is no sect has no power: the fee is 800.
  xl->Hide();
  AtCity("无名小镇");
  xl->StartTraining();
  EXPECT_EQ(Tips().SelectText(), XlLayout::kStartText);
  Tips().btnY->Click();
  EXPECT_FALSE(xl->IsShown());
  Player().resTimed = 1000;
  xl->Begin();
  // One frame after Begin is enough for the first paid step: 1000 - 800 = 200.
  Frame();
  EXPECT_EQ(Player().resTimed, 200);
}

TEST_F(XlLayoutTest, TheLogKeepsAtMostThreeHundredCharactersAndShortGxEnds) {
  StartOn(std::string(place::kM3));
  xl->Begin();
  Player().lvTimed = 1000;  // a cap high enough for the whole run
  // 150 steps at 800 take 120000 of these 160000, so GX lasts through the loop.
  Player().resTimed = 800 * 200;
  for (int i = 0; i < 150; ++i) {
    xl->RunStep();
    // The limit counts characters, not bytes; a Chinese character takes three bytes in UTF-8, so
    // the string's size() would be the wrong measure.
    ASSERT_LE(Utils::CharCount(xl->Log()), XlLayout::kLogLimit) << i;
  }
  EXPECT_EQ(Utils::CharCount(xl->Log()), XlLayout::kLogLimit);
  EXPECT_EQ(xl->textTip->text, xl->Log());

  // 10 is below even the lowest fee of 300, so the step is refused, the screen closes and the 10
  // stay unspent.
  Player().resTimed = 10;
  CloseTip();
  xl->RunStep();
  EXPECT_EQ(TakeTip(), XlLayout::kGxShortTip);
  EXPECT_FALSE(xl->IsShown());
  EXPECT_EQ(Player().resTimed, 10);
}

TEST_F(XlLayoutTest, AtATrainingBaseOfAThousandTheStatPointNeverApplies) {
  hero->wuXing = 1000;
  StartOn(std::string(place::kM6));
  xl->Begin();
  Player().lvTimed = 1000;
  Player().resTimed = 800 * 100;
  for (int i = 0; i < 60; ++i) xl->RunStep();
  EXPECT_EQ(hero->wuXing, 1000);
  // A step that logged the stat point without adding it would pass the check above and is caught
  // here.
  EXPECT_EQ(xl->Log().find(XlLayout::kStatPointTextTriple), std::string::npos);
  // Every step still raised a trained value: 2f = 7200 on the Nu ground's own column.
  EXPECT_GT(hero->profNu + hero->profJian + hero->profDao + hero->profQiang + hero->profShouTao + hero->profHuWan +
                hero->profAq,
            0);
}

TEST_F(XlLayoutTest, AMoveAtLevelSixGainsNothingWhileAnInnerArtStillTrains) {
  hero->wuXing = 1000;  // no stat point steps
  StartOn(std::string(place::kM9));
  ASSERT_FALSE(hero->sxfSkills.empty());
  for (const auto& s : hero->zsSkills) s->SetExpForLevel(6);
  // Both candidate lists are filled by hand, so the result does not depend on what the screen
  // would gather for this ground.
  xl->zsCandidates = hero->zsSkills;
  const auto art = hero->sxfSkills.front();
  art->SetExpForLevel(1);
  xl->sxfCandidates = {art};
  std::vector<int> before;
  for (const auto& s : hero->zsSkills) before.push_back(s->GetExp());
  bool trained = false;
  // A try may gain nothing and return false, so up to 40 are made and the first gain ends the
  // loop.
  for (int i = 0; i < 40 && !trained; ++i) trained = xl->TrySkillGain(10, 5);
  EXPECT_TRUE(trained);
  EXPECT_GT(art->GetExp(), art->GetExpPerLevel());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(hero->zsSkills[i]->GetExp(), before[i]);
}

TEST_F(XlLayoutTest, StoppingCompletesTheTrainingTaskOnly) {
  // A copy, because dropping tasks while walking the player's own list could break the iteration.
  const auto held = Player().tasks;
  for (const auto& task : held) TaskManager::GetTaskManager().DropTask(task);
  auto other = Task::CreateTask();
  other->id = "巡山";
  other->isDefinition = false;
  TaskManager::GetTaskManager().AcceptTask(other);
  StartOn(std::string(place::kM1));
  xl->Begin();
  xl->Stop();
  EXPECT_FALSE(xl->IsShown());
  EXPECT_TRUE(TaskManager::GetTaskManager().HasTask("巡山"));

  auto training = Task::CreateTask();
  training->id = std::string(XlLayout::kTrainingTask);
  training->isDefinition = false;
  TaskManager::GetTaskManager().AcceptTask(training);
  // The unrelated task is still held at this point, so this makes sure that the training task is
  // the current one before Stop is called.
  ASSERT_EQ(TaskManager::GetTaskManager().GetCurrentTask(), training);
  xl->Begin();
  xl->Stop();
  CloseTip();
  EXPECT_FALSE(TaskManager::GetTaskManager().HasTask(XlLayout::kTrainingTask));
}

}  // namespace
}  // namespace game::test
