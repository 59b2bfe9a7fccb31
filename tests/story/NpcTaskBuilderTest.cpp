// The task of a battle NPC: the id text, the special offer and its partner pairing.

#include <gtest/gtest.h>

#include "battle/BtlCtl.h"
#include "battle/BtlNpc.h"
#include "story/BtlStoryTask.h"
#include "story/NpcTaskBuilder.h"
#include "story/Task.h"
#include "story/TaskTestSupport.h"

namespace game::test {
namespace {

// Sets up a battle whose story task receives the steps that builders queue. Builders are created
// with the controller alone, so the battle must be hung on it before any offer is made.
class NpcTaskBuilderTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    battle = canvas->CreateChild("BtlCtl")->AddComponent<BtlCtl>();
    battle->btlStoryTask = BtlStoryTask::Create(ctl);
    ctl->btlCtl = battle;
  }
  // Valid from the end of SetUp, when the battle has its story task.
  BtlStoryTask& Story() { return *battle->btlStoryTask; }
  BtlCtl* battle = nullptr;
};

TEST_F(NpcTaskBuilderTest, TheIdTextGivesTheIdAndWithTheMarkerTheKind) {
  struct Case {
    std::string text, id, kind;
  };
  // Without a dash the whole text is the id and the kind stays empty; with one, the part before it
  // is the id and the part after it the kind.
  for (const Case& c : {Case{"护送", "护送", ""}, Case{"讨伐-少林", "讨伐", "少林"}}) {
    // A new builder for each row, because a builder keeps the first task it made and returns that
    // one for any later text.
    auto builder = NpcTaskBuilder::Create(nullptr, ctl);
    // Set before the offer, as the task takes its giver's picture from the builder when it is
    // made.
    builder->imagePath = "face";
    auto task = builder->OfferTask(c.text);
    EXPECT_EQ(task->id, c.id) << c.text;
    EXPECT_EQ(task->kind, c.kind) << c.text;
    EXPECT_EQ(task->giverImage, "face");
    EXPECT_EQ(builder->OfferTask("other"), task);  // made once
  }
}

TEST_F(NpcTaskBuilderTest, PartnersArePairedBothWays) {
  for (const auto& [a, b] : NpcTaskBuilder::kPairs) {
    EXPECT_EQ(NpcTaskBuilder::PartnerOf(a), b);
    EXPECT_EQ(NpcTaskBuilder::PartnerOf(b), a);
  }
  // An unknown name gives an empty text, which is what stops the offer for an unpaired NPC.
  EXPECT_EQ(NpcTaskBuilder::PartnerOf("nobody"), "");
}

TEST_F(NpcTaskBuilderTest, TheSpecialOfferAcceptsThroughTheHerosLineAndAnUnpairedNpcOffersNothing) {
  auto lone = NpcTaskBuilder::Create(nullptr, ctl);
  // The special offer needs a partner to search for, so this name leaves the queue empty.
  lone->npcName = "nobody";
  lone->OfferTask(std::string(NpcTaskBuilder::kSpecialId));
  EXPECT_EQ(Story().StepCount(), 0u);

  auto builder = NpcTaskBuilder::Create(nullptr, ctl);
  builder->npcName = std::string(NpcTaskBuilder::kPairs[0].first);
  builder->OfferTask(std::string(NpcTaskBuilder::kSpecialId));
  ASSERT_EQ(Story().StepCount(), 2u);
  auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(Story().GetStepQueue()->back());
  ASSERT_TRUE(choice && choice->onChoice);
  // Declining adds one plain line, which takes the queue from two steps to three.
  choice->onChoice(0, {});
  EXPECT_EQ(Story().StepCount(), 3u);  // the hero declines, no click
  // The same handler can be used again. Option 1 queues the hero's line, and the task is saved by
  // the click on that line, not by the choice.
  choice->onChoice(1, {});
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(Story().GetStepQueue()->back());
  ASSERT_TRUE(line && line->onClick);
  line->onClick();
  auto held = Manager().FindSavedTask(NpcTaskBuilder::kSpecialId);
  ASSERT_TRUE(held);
  // The builder carries the first name of the pair, so the task has to point at the second.
  EXPECT_EQ(held->targetText, NpcTaskBuilder::kPairs[0].second);
  EXPECT_FALSE(held->isDefinition);
}

// A townsperson of a pair asked for the search: the builder's offer, again on a second
// click; once taken, only thanks; the partner met completes it; saved and loaded, the search
// still names the partner.
TEST_F(NpcTaskBuilderTest, ThePairedTownspersonsSearchIsOfferedTakenKeptAndEndedByTheMeeting) {
  const auto [giver, partner] = NpcTaskBuilder::kPairs[1];
  auto* npc = canvas->CreateChild("npc")->AddComponent<BtlNpc>();
  npc->btlCtl = battle;
  // Fields are split by bars: the townsperson's name comes first and the id of the special task
  // last.
  npc->InitFromText(std::string(giver) + "|line_fisher|" + std::string(NpcTaskBuilder::kSpecialId));
  npc->GiveTask(std::string(NpcTaskBuilder::kSpecialId), 1, 0);
  ASSERT_EQ(Story().StepCount(), 2u);
  // A repeated click before accepting queues the line and the choice again, so the count goes from
  // 2 to 4.
  npc->GiveTask(std::string(NpcTaskBuilder::kSpecialId), 1, 0);
  ASSERT_EQ(Story().StepCount(), 4u);  // the same line and choice, not an offer of an empty task
  auto choice = std::dynamic_pointer_cast<ChoiceDialogRequest>(Story().GetStepQueue()->back());
  ASSERT_TRUE(choice && choice->onChoice);
  choice->onChoice(1, {});
  auto line = std::dynamic_pointer_cast<ConfirmDialogRequest>(Story().GetStepQueue()->back());
  ASSERT_TRUE(line && line->onClick);
  line->onClick();
  // Runs the same handler twice; the saved list must still hold one task.
  line->onClick();  // a second tap takes nothing more
  ASSERT_EQ(Manager().GetSavedTasks().size(), 1u);
  auto held = Manager().FindSavedTask(NpcTaskBuilder::kSpecialId);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->targetText, partner);
  // Counted here because the steps of the earlier clicks are still queued; the thanks add exactly
  // one.
  const size_t before = Story().StepCount();
  npc->GiveTask(std::string(NpcTaskBuilder::kSpecialId), 1, 0);
  EXPECT_EQ(Story().StepCount(), before + 1);  // thanks only

  // The search has to survive a save: id, target and objective are written to the table and read
  // back into a new task.
  auto loaded = Task::FromSaveTable(held->ToSaveTable());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->id, NpcTaskBuilder::kSpecialId);
  EXPECT_EQ(loaded->targetText, partner);
  EXPECT_EQ(loaded->objectiveText, held->objectiveText);
  EXPECT_FALSE(loaded->objectiveText.empty());

  // The giver is tried first, since meeting the giver must leave the task open; the partner's
  // meeting then ends it and removes it from the list.
  EXPECT_FALSE(NpcTaskBuilder::MeetPartner(ctl, std::string(giver)));
  EXPECT_TRUE(NpcTaskBuilder::MeetPartner(ctl, std::string(partner)));
  EXPECT_FALSE(Manager().HasTask(NpcTaskBuilder::kSpecialId));
}

}  // namespace
}  // namespace game::test
