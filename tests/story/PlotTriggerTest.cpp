/*
 * Checks how PlotTrigger turns a city key into an event, when its random trigger fires, and how it
 * words its counter. Most events are made as children of the given parent and write into the
 * parent's queue, while the travel task keeps a queue of its own. The trigger object is shared by
 * the tests, so a test that changes its state has to put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "StoryTestSupport.h"
#include "core/ConfirmDialogRequest.h"
#include "core/Utils.h"
#include "story/PlaceTravelTask.h"
#include "story/PlotEvent.h"
#include "story/PlotTrigger.h"
#include "story/TowerTrialScript.h"
#include "world/PlaceLabels.h"

namespace game {
namespace {

class PlotTriggerTest : public StoryFixture {
 protected:
  // A reference to the shared trigger, not a copy: writes to counter or selected outlast the test.
  PlotTrigger& trigger = PlotTrigger::GetPlotTrigger();
};

TEST_F(PlotTriggerTest, EachCityOfTheTableGetsItsEventAndAnyOtherTheDefault) {
  struct Case {
    std::string_view key;
    std::string_view event;
  };
  const Case cases[] = {
      {place::kC35, "ChallengeTaskKind1"}, {place::kC33, "ChallengeTaskKind2"}, {place::kC5, "ChallengeTaskKind3"},
      {place::kC31, "ChallengeTaskKind4"}, {place::kC17, "ChallengeTaskKind5"}, {place::kC2, "ChallengeTaskKind6"},
      {place::kC24, "ChallengeTaskKind7"}, {place::kC26, "BattlePlotEvent01"},  {place::kC13, "BattlePlotEvent03"},
      {place::kC21, "BattlePlotEvent04"},  {place::kC29, "BattlePlotEvent05"},  {place::kC16, "BattlePlotEvent07"},
      {place::kC22, "BattlePlotEvent08"},  {place::kC1, "BattlePlotEvent02"},   {"无名之地", "BattlePlotEvent02"},
  };
  auto parent = std::make_shared<PlotEvent>(ctl, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    // The city pointer is null, so the key alone selects the event.
    auto event = trigger.CreatePlotEventByKey(ctl, nullptr, c.key, parent);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->key, c.event);
    // Sharing the queue is what makes the new event's lines appear in the conversation already
    // under way.
    EXPECT_EQ(event->GetStepQueue(), parent->GetStepQueue());
  }
}

TEST_F(PlotTriggerTest, TheTowersKeyOpensTheTowerTrialInItsParentsConversation) {
  auto parent = std::make_shared<PlotEvent>(ctl, nullptr);
  auto event = trigger.CreatePlotEventByKey(ctl, nullptr, place::kC34, parent);
  auto trial = std::dynamic_pointer_cast<TowerTrialScript>(event);
  ASSERT_NE(trial, nullptr);
  EXPECT_EQ(trial->GetStepQueue(), parent->GetStepQueue());
  // The trial reaches its parent through a weak link, so it must be locked before use and comes
  // back null once the parent is gone.
  EXPECT_EQ(trial->travelParent.lock(), parent);
  EXPECT_GT(parent->StepCount(), 0u);  // the trial's first lines
}

TEST_F(PlotTriggerTest, TheTravelKeyMakesATravelTaskOfItsOwn) {
  auto parent = std::make_shared<PlotEvent>(ctl, nullptr);
  auto event = trigger.CreatePlotEventByKey(ctl, nullptr, place::kC32, parent);
  ASSERT_NE(std::dynamic_pointer_cast<PlaceTravelTask>(event), nullptr);
  // Lines added to this task do not show up in the parent's conversation, unlike those of the
  // other events.
  EXPECT_NE(event->GetStepQueue(), parent->GetStepQueue());  // made with the controller and the city only
  EXPECT_EQ(event->gameCtl, ctl);
}

TEST_F(PlotTriggerTest, TheTriggerSetsOffItsEventOnThreeDrawsInTen) {
  int fired = 0, quiet = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Utils::ResetSharedRandom(seed);
    // Predicts the trigger's draw, then reseeds so that the trigger gets the same number. This
    // holds only while the trigger's check is the first draw after the seed; another draw before
    // it, even in the parent's constructor, would break the match.
    const int draw = Utils::RandomInt(0, 10);
    Utils::ResetSharedRandom(seed);
    auto parent = std::make_shared<PlotEvent>(ctl, nullptr);
    const bool started = trigger.TrrigerPlot(ctl, nullptr, place::kC3, PlotTrigger::kTriggerName, parent);
    // The draw runs from 0 to 9, so 7, 8 and 9 fire: three in ten.
    EXPECT_EQ(started, draw > 6) << "seed " << seed << ", draw " << draw;
    if (started) {
      ++fired;
      // The name's event is the default one: its own line, not the quiet one.
      ASSERT_EQ(parent->StepCount(), 1u);
      auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(parent->GetFirstStep());
      ASSERT_NE(line, nullptr);
      EXPECT_NE(line->text, PlotTrigger::kNothingHappensLine);
    } else {
      ++quiet;
      // A failed draw still queues one line, so false does not mean the queue is unchanged.
      ASSERT_EQ(parent->StepCount(), 1u);
      auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(parent->GetFirstStep());
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->text, PlotTrigger::kNothingHappensLine);
    }
  }
  EXPECT_GT(fired, 0);
  EXPECT_GT(quiet, fired);

  // A new parent, so that the final count of 0 covers just these two calls. Both the city and the
  // trigger name must match before a draw matters.
  auto parent = std::make_shared<PlotEvent>(ctl, nullptr);
  EXPECT_FALSE(trigger.TrrigerPlot(ctl, nullptr, place::kC1, PlotTrigger::kTriggerName, parent));
  EXPECT_FALSE(trigger.TrrigerPlot(ctl, nullptr, place::kC3, "别的名字", parent));
  EXPECT_EQ(parent->StepCount(), 0u);  // elsewhere not even the quiet line
}

TEST_F(PlotTriggerTest, TheCounterTextIsTheSelectedHeadAndTheCount) {
  // Saved so that the shared trigger can get its count back at the end.
  const int counter = trigger.counter;
  trigger.counter = 7;
  EXPECT_EQ(trigger.GetCounterText(), std::string("江湖风云") + std::string(PlotTrigger::kCounterJoin) + "7");
  // selected picks the head of the text, 0 for 江湖风云 and 1 for 门派纷争; the count is the same for
  // both.
  trigger.selected = 1;
  EXPECT_EQ(trigger.GetCounterText(), std::string("门派纷争") + std::string(PlotTrigger::kCounterJoin) + "7");
  // Back to 0, the value that the first expectation above depends on.
  trigger.selected = 0;
  trigger.counter = counter;
}

}  // namespace
}  // namespace game
