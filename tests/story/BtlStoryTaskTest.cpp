// The battle's story task: the offer conversation of a task, its accept checks and cards.

#include <gtest/gtest.h>

#include "core/DialogKeys.h"
#include "story/BtlStoryTask.h"
#include "story/ScriptChoiceLine.h"
#include "story/TaskTestSupport.h"
#include "world/SectMgr.h"

namespace game::test {
namespace {

// Gives each test a fresh story task and a hero with room for three tasks. Offers are shown
// through ShowDialogueSequence, and the tests then call the click handlers of the queued steps by
// hand.
class BtlStoryTaskTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    story = BtlStoryTask::Create(ctl);
    Player().bonusB = 3;  // task capacity
  }
  // Builds a task that is not a definition, so its objective text is kept as written although the
  // description holds a request that could be turned into one.
  std::shared_ptr<Task> Offered(const std::string& id) {
    auto task = Task::CreateTask();
    task->id = id;
    task->isDefinition = false;
    task->desc = "山贼作乱，请前往后山剿灭。";
    task->objectiveText = "剿灭山贼";
    return task;
  }
  // The index must be below StepCount. The result is null when the step at that place is not a
  // choice.
  std::shared_ptr<ChoiceDialogRequest> ChoiceAt(size_t i) {
    auto it = std::next(story->GetStepQueue()->begin(), static_cast<long>(i));
    return std::dynamic_pointer_cast<ChoiceDialogRequest>(*it);
  }
  std::string TipText() { return ctl->tipLayout->ContentText(); }

  std::shared_ptr<BtlStoryTask> story;
};

TEST_F(BtlStoryTaskTest, ARestoredTaskQueuesNothing) {
  auto task = Offered("t");
  task->mode = 1;
  story->ShowDialogueSequence(task);
  EXPECT_EQ(story->StepCount(), 0u);
}

TEST_F(BtlStoryTaskTest, AChainTaskHasNoChoiceAndTheHerosLineAccepts) {
  auto task = Offered("q" + std::string(Task::kChainSuffix));
  story->ShowDialogueSequence(task);
  ASSERT_EQ(story->StepCount(), 2u);
  auto first = std::dynamic_pointer_cast<ConfirmDialogRequest>(story->GetFirstStep());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->highlight);
  EXPECT_EQ(first->text, task->desc);
  auto hero = std::dynamic_pointer_cast<ConfirmDialogRequest>(story->GetStepQueue()->back());
  ASSERT_TRUE(hero && hero->onClick);
  EXPECT_EQ(hero->speaker, DialogKeys::kSideHero);
  // Showing the offer alone saves nothing; the task is taken when the hero's line is clicked.
  EXPECT_TRUE(Saved().empty());
  hero->onClick();
  EXPECT_TRUE(Manager().HasTask(task->id));
}

TEST_F(BtlStoryTaskTest, AcceptChecksStopAtTheFirstFailureAndAddNothing) {
  struct Case {
    const char* name;
    int tier, level, held;
    bool sameId;
    std::string_view tipPart;
  };
  // Each row breaks one rule and meets the others. The full list holds three tasks with other ids,
  // while the held id row has one task, well under the capacity of 3, so the tip can only come
  // from the id.
  const Case cases[] = {
      {"tier", 2, 1, 0, false, "身份不足"},
      {"level", 0, 99, 0, false, "等级不足"},
      {"full list", 0, 1, 3, false, BtlStoryTask::kCapacityTipStart},
      {"held id", 0, 1, 1, true, DialogKeys::kSameTaskTip},
  };
  for (const Case& c : cases) {
    // The fixture is shared by all rows, so tasks held for the row before must go first.
    Saved().clear();
    for (int i = 0; i < c.held; ++i) Held(c.sameId ? "t" : "other" + std::to_string(i));
    auto task = Offered("t");
    task->requiredTier = c.tier;
    task->requiredLevel = c.level;
    story->ShowDialogueSequence(task);
    // The choice is looked up as the last step, which holds whether or not steps of earlier rows
    // are still queued.
    auto choice = ChoiceAt(story->StepCount() - 1);
    ASSERT_TRUE(choice && choice->onChoice) << c.name;
    EXPECT_EQ(choice->options.size(), 3u) << c.name;
    choice->onChoice(0, {});
    EXPECT_NE(TipText().find(std::string(c.tipPart)), std::string::npos) << c.name << ": " << TipText();
    EXPECT_EQ(Saved().size(), static_cast<size_t>(c.held)) << c.name;
  }
}

TEST_F(BtlStoryTaskTest, TheTierTipNamesTheRequiredRankOfTheHerosSect) {
  // The rank name depends on the sect, so the hero needs one before the choice is made.
  ctl->GetPlayerUnit()->menPai = std::string(SectMgr::kSectKeys[0]);
  auto task = Offered("t");
  task->requiredTier = 2;
  story->ShowDialogueSequence(task);
  // Step 0 is the giver's line and step 1 the choice.
  ChoiceAt(1)->onChoice(0, {});
  EXPECT_NE(TipText().find(SectMgr::GetSectRank(std::string(SectMgr::kSectKeys[0]), 2)), std::string::npos)
      << TipText();
}

TEST_F(BtlStoryTaskTest, AcceptAddsTheTaskAndDetailsShowTheObjectiveWithTheReward) {
  auto task = Offered("t");
  task->rewardTexts = {std::string(Task::kRewardKey1) + "+100"};
  story->ShowDialogueSequence(task);
  auto choice = ChoiceAt(1);
  // Option 2 shows details, 1 declines and 0 accepts. The one handler is called three times in the
  // order that lets the middle check prove that neither details nor declining saved the task.
  choice->onChoice(2, {});
  EXPECT_NE(TipText().find("剿灭山贼" + std::string(Task::kLineSeparator) + task->GetRewardText()), std::string::npos);
  choice->onChoice(1, {});
  EXPECT_TRUE(Saved().empty());
  choice->onChoice(0, {});
  EXPECT_TRUE(Manager().HasTask("t"));
}

TEST_F(BtlStoryTaskTest, ADefinitionTaskTakesItsObjectiveFromTheFirstMarker) {
  struct Case {
    std::string desc, objective;
  };
  const std::string pre(BtlStoryTask::kObjectivePrefix), post(BtlStoryTask::kObjectiveSuffix);
  const Case cases[] = {
      {"山贼作乱，请前往后山剿灭。", pre + "前往后山剿灭" + post},
      {"请击败恶霸！", pre + "击败恶霸" + post},
      {"没有目标的描述", "旧目标"},  // neither marker: kept
  };
  for (const Case& c : cases) {
    // Left as CreateTask makes it, unlike Offered, which switches isDefinition off; only then is
    // the objective rewritten from the description.
    auto task = Task::CreateTask();
    task->id = "d";
    task->desc = c.desc;
    task->objectiveText = "旧目标";
    // For the first row, the words before the request and the closing mark are dropped, and the
    // rest goes between the prefix and the suffix.
    story->ShowDialogueSequence(task);
    EXPECT_EQ(task->objectiveText, c.objective) << c.desc;
  }
}

TEST_F(BtlStoryTaskTest, FillSubTasksStopsWhenAPickAddsNoCard) {
  story->FillSubTasks();  // no names: nothing
  story->AddSubTaskNames({"a", "b"});
  // The call has to return although two names are waiting: a pick that leaves the card list as it
  // was ends the filling.
  story->FillSubTasks();  // the story task's own city action adds no card
  EXPECT_TRUE(story->cardLines.empty());
  // One option is passed in, and the card adds the leave option after it.
  story->AddBattleChoiceLine(NanduType::Hard, 4, "title", "text", {"go"});
  ASSERT_EQ(story->cardLines.size(), 1u);
  EXPECT_EQ(story->cardLines[0]->options, (std::vector<std::string>{"go", std::string(DialogKeys::kLeaveOption)}));
  EXPECT_TRUE(story->cardLines[0]->intercepts);
}

}  // namespace
}  // namespace game::test
