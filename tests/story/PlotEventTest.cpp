#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfirmDialogRequest.h"
#include "core/DialogKeys.h"
#include "core/GameGlobals.h"
#include "story/PlaceTravelTask.h"
#include "story/PlotEvent.h"
#include "support/GameReset.h"

namespace game {
namespace {

// Events read and set the story flags: each test starts from fresh globals.
using PlotEventQueueTest = test::ResetTest;

std::string TextOf(const std::shared_ptr<DialogRequestBase>& step) {
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(step);
  return line ? line->text : std::string("?");
}

std::vector<std::string> Texts(const PlotEvent& event) {
  std::vector<std::string> out;
  for (const auto& step : *event.GetStepQueue()) out.push_back(TextOf(step));
  return out;
}

TEST_F(PlotEventQueueTest, StepsKeepTheirOrderAndLaterOnesFollowTheNewHead) {
  auto root = std::make_shared<PlotEvent>(nullptr, nullptr);
  EXPECT_EQ(root->GetFirstStep(), nullptr);
  root->AddDialogueLine("a", "A");
  root->AddDialogueLine("a", "B");
  root->AddDialogueLine("a", "C");
  EXPECT_EQ(Texts(*root), (std::vector<std::string>{"A", "B", "C"}));
  root->PopStep();
  root->AddDialogueLine("a", "D");  // as a click callback would: right after the new head
  EXPECT_EQ(Texts(*root), (std::vector<std::string>{"B", "D", "C"}));
  root->PopStep();
  root->PopStep();
  root->PopStep();
  EXPECT_EQ(root->GetFirstStep(), nullptr);
  root->AddDialogueLine("a", "E");
  EXPECT_EQ(Texts(*root), std::vector<std::string>{"E"});
}

TEST_F(PlotEventQueueTest, ChildrenWriteIntoTheRootQueueAtTheRootCursor) {
  auto root = std::make_shared<PlotEvent>(nullptr, nullptr);
  auto child = std::make_shared<PlotEvent>(nullptr, root);
  auto grandchild = std::make_shared<PlotEvent>(nullptr, child);
  EXPECT_EQ(grandchild->Root(), root.get());
  root->AddDialogueLine("a", "A");
  grandchild->AddDialogueLine("a", "B");
  child->InsertStep(std::make_shared<ConfirmDialogRequest>("a", "C"));
  EXPECT_EQ(root->GetStepQueue(), grandchild->GetStepQueue());
  EXPECT_EQ(Texts(*root), (std::vector<std::string>{"A", "B", "C"}));
  child->PopStep();  // the shared queue's head, and the root's cursor with it
  grandchild->AddDialogueLine("a", "D");
  EXPECT_EQ(Texts(*root), (std::vector<std::string>{"B", "D", "C"}));
}

// A travel task owns the event it wraps, which is its child: dropping the last outside
// holder must free both (they once held each other and lived on after every battle).
TEST_F(PlotEventQueueTest, TravelTaskAndItsWrappedChildAreFreedTogether) {
  auto travel = std::make_shared<PlaceTravelTask>(nullptr, nullptr);
  auto inner = std::make_shared<PlotEvent>(nullptr, travel);
  travel->wrapped = inner;
  inner->AddDialogueLine("a", "A");
  EXPECT_EQ(inner->Root(), travel.get());
  EXPECT_EQ(Texts(*travel), std::vector<std::string>{"A"});
  std::weak_ptr<PlotEvent> travelSeen = travel;
  std::weak_ptr<PlotEvent> innerSeen = inner;
  inner.reset();
  EXPECT_FALSE(innerSeen.expired());  // the travel task keeps it
  travel.reset();
  EXPECT_TRUE(travelSeen.expired());
  EXPECT_TRUE(innerSeen.expired());
}

TEST_F(PlotEventQueueTest, LeaveChoiceDoesNotInterceptAndTheBaseDeclinesToGoOn) {
  auto event = std::make_shared<PlotEvent>(nullptr, nullptr);
  EXPECT_FALSE(event->AddChoiceStep({std::string(DialogKeys::kLeaveOption), "留下"})->intercepts);
  EXPECT_TRUE(event->AddChoiceStep({"留下", std::string(DialogKeys::kLeaveOption)})->intercepts);
  event->PopStep();
  event->PopStep();
  EXPECT_FALSE(event->TryStart());  // no pools: nothing queued
  EXPECT_EQ(event->StepCount(), 0u);
  event->linePools = {{"采药×3"}};
  EXPECT_FALSE(event->TryStart());
  ASSERT_EQ(event->StepCount(), 1u);
  auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(event->GetFirstStep());
  ASSERT_TRUE(choice);
  // A pool of one text offers it once, however often it is drawn.
  EXPECT_EQ(choice->options, (std::vector<std::string>{"采药×3"}));
  EXPECT_TRUE(choice->onChoice);
}

TEST_F(PlotEventQueueTest, FinishingDuringAStoryChangesNothing) {
  auto event = std::make_shared<PlotEvent>(nullptr, nullptr);
  event->battleMark = PlotEvent::BtlTypeTY::CX;
  GameGlobals::storySceneActive = true;  // a story scene plays
  event->FinishEvent(true);
  EXPECT_EQ(event->battleMark, PlotEvent::BtlTypeTY::CX);
  EXPECT_EQ(event->StepCount(), 0u);
  GameGlobals::ResetFlags();
  event->FinishEvent(true);
  EXPECT_EQ(event->battleMark, PlotEvent::BtlTypeTY::None);
  EXPECT_EQ(Texts(*event), std::vector<std::string>{std::string(PlotEvent::kWonLine)});
}

}  // namespace
}  // namespace game
