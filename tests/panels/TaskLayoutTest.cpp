// The task log: the accepted tasks newest first and their abandoning, the keyed tab, the
// pursuit rows by state, locating with its price and the switch of the located row, and
// the goal list.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BtlCtl.h"
#include "data/EntryRecordText.h"
#include "panels/ListRowTemplates.h"
#include "panels/RecordPanelsFixture.h"
#include "panels/TaskLayout.h"
#include "panels/TaskListPanel.h"
#include "story/Task.h"
#include "story/TaskDefs.h"
#include "story/TaskManager.h"

namespace game::test {
namespace {

using Rows = ListRowTemplates;

// Checks the task log and the goal list through row order, row text, offered buttons, money and
// save counts. The first test pins prices and rewards by level, and later tests meet some of the
// same figures in prompts and tips. The fixture empties the player's tasks; a test then fills the
// player record, opens the log by message and works through row buttons or panel calls. A list
// shows the record as it stood when the list was built, so data must be in place before opening or
// rebuilding.
TEST(PursuitPrices, LocateCostAndRewardsByLevel) {
  struct Case {
    int level, cost;
  };
  // The prices fit 500 + 2000 / level in whole numbers: level 3 gives 500 + 666 = 1166, and at
  // level 4000 the quotient is 0, which leaves 500. Level 0, where that division has no result,
  // and the negative level both cost 3000.
  for (Case c : {Case{0, 3000}, Case{1, 2500}, Case{3, 1166}, Case{4000, 500}, Case{-2, 3000}})
    EXPECT_EQ(PlayerData::GetLocateCost(c.level), c.cost) << c.level;
  // The figures split into a fixed 200 or 300 and a part set by level: 3000 and 6000 at level 0,
  // 1000 and 2000 at level 2, nothing at -1.
  EXPECT_EQ(PlayerData::GetEntryDefeatReward(0), 3200);
  EXPECT_EQ(PlayerData::GetEntryFinishReward(0), 6300);
  EXPECT_EQ(PlayerData::GetEntryDefeatReward(2), 1200);
  EXPECT_EQ(PlayerData::GetEntryFinishReward(2), 2300);
  EXPECT_EQ(PlayerData::GetEntryDefeatReward(-1), 200);
  EXPECT_EQ(PlayerData::GetEntryFinishReward(-1), 300);
}

class TaskLayoutTest : public RecordPanelsFixture {
 protected:
  void SetUp() override {
    RecordPanelsFixture::SetUp();
    log = ctl->taskLayout.Get();
    ASSERT_NE(log, nullptr);
    // A copy, because dropping a task takes it out of the player's list, which must not change
    // while it is being walked.
    const auto held = Player().tasks;
    for (const auto& task : held) TaskManager::GetTaskManager().DropTask(task);
    ASSERT_TRUE(Player().tasks.empty());
  }
  // The order of these calls is the order of acceptance, which the rows reverse. The returned
  // pointer lets a test add counters and targets afterwards.
  std::shared_ptr<Task> Accept(const std::string& id, const std::string& desc = "") {
    auto task = Task::CreateTask();
    task->id = id;
    task->desc = desc;
    task->isDefinition = false;
    TaskManager::GetTaskManager().AcceptTask(task);
    return task;
  }
  void Open() {
    MsgCenter::GetInstance().Post(MsgCenter::Type::Task_List_Open);
    Frame();
  }
  // Looked up by position on each call, since abandoning a task moves the rows below it up.
  engine::Object* ZhuRow(size_t i) const { return log->contentTrZhu->Child(i); }
  engine::Object* ZJRow(size_t i) const { return log->contentTrZJ->Child(i); }
  TaskLayout* log = nullptr;
};

TEST_F(TaskLayoutTest, ZhuRowsAreNewestFirstAndAStoryTaskCannotBeAbandoned) {
  Open();
  EXPECT_EQ(log->contentTrZhu->ChildCount(), 0u);
  log->Hide();

  auto a = Accept("A", "da");
  // Set after acceptance and still shown in the row, as the text is built when the log opens.
  a->SetCounter2(4);
  a->unitTargets = Task::Targets{{"n_山贼", 3}};
  a->keyTargets = Task::Targets{{"木材", 2}};
  Accept("B", "db");
  Accept("C" + std::string(Task::kChainSuffix), "dc");
  Open();
  ASSERT_EQ(log->contentTrZhu->ChildCount(), 3u);
  EXPECT_EQ(TextOf(ZhuRow(0), Rows::kNameLabel), "C" + std::string(Task::kChainSuffix));
  EXPECT_EQ(TextOf(ZhuRow(1), Rows::kNameLabel), "B");
  EXPECT_EQ(TextOf(ZhuRow(2), Rows::kNameLabel), "A");
  EXPECT_FALSE(ButtonOf(ZhuRow(0), Rows::kButton)->GetObject()->ActiveSelf());
  EXPECT_TRUE(ButtonOf(ZhuRow(1), Rows::kButton)->GetObject()->ActiveSelf());
  // Only its description for a task with nothing left to count; the rest in order.
  EXPECT_EQ(TextOf(ZhuRow(1), Rows::kDescLabel), "db");
  // The parts come as description, unit targets, counter, key targets. The unit target loses its
  // "n_" lead, and a target's number is followed by a space, so "n_山贼" with 3 reads "山贼：3 " and
  // the counter 4 reads "4次".
  EXPECT_EQ(TextOf(ZhuRow(2), Rows::kDescLabel), "da\n山贼：3 \n4次\n木材：2 ");
}

TEST_F(TaskLayoutTest, AbandoningTheTrackedTaskUntracksItAndTheNextHideOutsideBattleSaves) {
  Accept("B");
  auto story = Accept("C" + std::string(Task::kChainSuffix));
  ASSERT_EQ(TaskManager::GetTaskManager().GetCurrentTask(), story);
  Open();
  const int saves = Player().saveCount;

  ButtonOf(ZhuRow(1), Rows::kButton)->Click();  // B
  Frame();
  EXPECT_EQ(log->contentTrZhu->ChildCount(), 1u);
  EXPECT_FALSE(TaskManager::GetTaskManager().HasTask("B"));

  // Called directly because a story task's row shows no button to click. With B's row gone, the
  // story is the row left at index 0.
  log->AbandonTask(story, ZhuRow(0));
  EXPECT_TRUE(Player().tasks.empty());
  EXPECT_NE(TaskManager::GetTaskManager().GetCurrentTask(), story);

  // Inside a battle the save waits for a later hide.
  ctl->btlCtl->GetObject()->SetActive(true);
  // The two abandonments still owe a save. This hide must neither make it nor forget it: the count
  // stays put here and rises by one at the first hide after the battle object is switched off.
  log->Hide();
  RunFor(0.2);
  EXPECT_EQ(Player().saveCount, saves);
  ctl->btlCtl->GetObject()->SetActive(false);
  log->Show();
  log->Hide();
  RunFor(0.2);
  EXPECT_EQ(Player().saveCount, saves + 1);
  // Nothing has changed since the last save, so this hide adds none; the owed save was cleared
  // when it was made.
  log->Show();
  log->Hide();
  RunFor(0.2);
  EXPECT_EQ(Player().saveCount, saves + 1);
}

TEST_F(TaskLayoutTest, TheZiTabReadsEmptyAndOpeningKeepsTheChosenTab) {
  Open();
  log->ShowZiTab();
  EXPECT_EQ(TakeTip(), TaskLayout::kNoTasksTip);
  // The tab is chosen even though it has nothing to list and answers with a tip.
  EXPECT_TRUE(log->gbjZi->ActiveSelf());
  log->Hide();
  Open();
  EXPECT_TRUE(log->gbjZi->ActiveSelf());
  EXPECT_FALSE(log->gbjZhu->ActiveSelf());
  EXPECT_EQ(log->contentTrZi->ChildCount(), 0u);
  // Reopening builds the list of the visible tab alone: its flag is down, while the hidden Zhu
  // list keeps its flag up and is still due for a rebuild.
  EXPECT_FALSE(log->isUpdateZi);
  EXPECT_TRUE(log->isUpdateZhu);
}

TEST_F(TaskLayoutTest, PursuitRowsFollowTheirStateAndANewRecordGetsItsOwnRow) {
  // A record reads key, state and level: state 0 is at large, 1 defeated, 2 finished, and level 0
  // shows the no-level text. The tracked text holds a key and a city, so here p2 is the located
  // record.
  Player().entryRecords = {"p1|0|0", "p2|0|3", "p3|1|2", "p4|2|1"};
  Player().trackedTaskText = "p2|洛阳";
  Open();
  log->redPoint->SetActive(true);
  log->ShowZJTab();
  EXPECT_FALSE(log->redPoint->ActiveSelf());
  ASSERT_EQ(log->contentTrZJ->ChildCount(), 4u);
  EXPECT_EQ(TextOf(ZJRow(0), Rows::kDescLabel),
            std::string(TaskLayout::kAtLargeText) + std::string(TaskLayout::kNoLevelText));
  EXPECT_TRUE(ButtonOf(ZJRow(0), Rows::kButton)->interactable);
  EXPECT_EQ(TextOf(ZJRow(1), Rows::kDescLabel),
            std::string(TaskLayout::kAtLargeText) + "（等级3）" + std::string(TaskLayout::kTrackedMarker) + "洛阳");
  EXPECT_FALSE(ButtonOf(ZJRow(1), Rows::kButton)->interactable);
  EXPECT_EQ(TextOf(ZJRow(3), Rows::kDescLabel), TaskLayout::kFinishedText);
  EXPECT_FALSE(ButtonOf(ZJRow(3), Rows::kButton)->GetObject()->ActiveSelf());
  EXPECT_FALSE(log->isUpdateZJ);

  // A defeated record's buttons show its note and its rewards; rebuilding binds them once.
  log->BuildZJList();
  ButtonOf(ZJRow(2), Rows::kButton)->Click();
  EXPECT_EQ(TakeTip(), Player().GetEntryText("p3"));
  ButtonOf(ZJRow(2), Rows::kSecondButton)->Click();
  // p3 has level 2, hence the 1200 and 2300 of the price test.
  EXPECT_EQ(TakeTip(), "击败此人可得1200银两，了结此人可得2300银两");

  Player().entryRecords.push_back("p5|0|1");
  log->BuildZJList();
  // Five rows after three builds: rebuilding adds a row for p5 and does not repeat the four
  // already there.
  ASSERT_EQ(log->contentTrZJ->ChildCount(), 5u);
  EXPECT_EQ(TextOf(ZJRow(4), Rows::kDescLabel), std::string(TaskLayout::kAtLargeText) + "（等级1）");
}

TEST_F(TaskLayoutTest, LocatingASecondRecordRestoresTheFirstRowAndShortYlTracksNothing) {
  Player().entryRecords = {"p1|0|0", "p2|0|3"};
  // Enough for both prices in turn: 4500 - 3000 = 1500 for level 0, then 1500 - 1166 = 334 for
  // level 3.
  Player().resYl = 4500;
  Open();
  log->ShowZJTab();
  ButtonOf(ZJRow(0), Rows::kButton)->Click();
  ASSERT_TRUE(Tips().IsSelectShowing());
  EXPECT_EQ(Tips().SelectText(), "花费3000银两打探此人下落？");
  Tips().btnY->Click();
  EXPECT_EQ(Player().resYl, 1500);
  const EntryRecordText tracked(Player().trackedTaskText);
  ASSERT_EQ(tracked.Key(), "p1");
  // The city is picked during locating, so the test reads it back from the tracked text and
  // expects the row to show the same one.
  const std::string city = tracked.Field(1);
  EXPECT_FALSE(city.empty());
  EXPECT_EQ(TextOf(ZJRow(0), Rows::kDescLabel), std::string(TaskLayout::kAtLargeText) +
                                                    std::string(TaskLayout::kNoLevelText) +
                                                    std::string(TaskLayout::kTrackedMarker) + city);
  EXPECT_FALSE(ButtonOf(ZJRow(0), Rows::kButton)->interactable);

  ButtonOf(ZJRow(1), Rows::kButton)->Click();
  EXPECT_EQ(Tips().SelectText(), Utils::FormatPlaces(TaskLayout::kLocateSwitchFormat, {"1166"}));
  Tips().btnY->Click();
  EXPECT_EQ(Player().resYl, 334);
  EXPECT_EQ(EntryRecordText(Player().trackedTaskText).Key(), "p2");
  auto* first = ZJRow(0)->Find(Rows::kDescLabel)->GetComponent<engine::Text>();
  EXPECT_EQ(first->text, std::string(TaskLayout::kAtLargeText) + std::string(TaskLayout::kNoLevelText));
  EXPECT_EQ(first->color, engine::Color::Black());
  EXPECT_TRUE(ButtonOf(ZJRow(0), Rows::kButton)->interactable);
  EXPECT_FALSE(ButtonOf(ZJRow(1), Rows::kButton)->interactable);

  // 334 YL cannot pay 3000: the tip, and the second record stays the located one.
  const std::string before = Player().trackedTaskText;
  ButtonOf(ZJRow(0), Rows::kButton)->Click();
  // The question appears even when the money is short; the balance is tested after the yes, and a
  // refusal changes neither money nor tracking.
  Tips().btnY->Click();
  EXPECT_EQ(TakeTip(), TaskLayout::kYlShortTip);
  EXPECT_EQ(Player().resYl, 334);
  EXPECT_EQ(Player().trackedTaskText, before);
  EXPECT_TRUE(ButtonOf(ZJRow(0), Rows::kButton)->interactable);
}

TEST_F(TaskLayoutTest, TheGoalListShowsEachDefinitionOnceAndSavesOnClose) {
  TaskDefs::GetTaskDefs().EnsureTaskList();
  auto* goals = TaskListPanel::Build(engine::Object::FindPath("Canvas"), "atLyt");
  // This panel is built by hand, outside the controller, so it needs its controller set before it
  // opens.
  goals->gameCtlN = ctl;
  goals->Open();
  goals->Refresh();
  const auto& defs = TaskDefs::GetTaskDefs().GetTaskList();
  ASSERT_EQ(goals->contentTr->ChildCount(), defs.size());
  engine::Object* row = goals->contentTr->Child(0);
  EXPECT_EQ(TextOf(row, Rows::kNameLabel), defs[0]->id);
  EXPECT_EQ(TextOf(row, Rows::kDescLabel),
            std::string(TaskListPanel::kNeedLead) + defs[0]->desc + std::string(TaskListPanel::kProgressJoiner) + "0");
  EXPECT_FALSE(ButtonOf(row, Rows::kButton)->interactable);
  // Lets a save still pending from earlier land before the count is read, so the one added below
  // belongs to the closing.
  RunFor(0.2);
  const int saves = Player().saveCount;
  goals->CloseByButton();
  RunFor(0.2);
  EXPECT_EQ(Player().saveCount, saves + 1);
}

}  // namespace
}  // namespace game::test
