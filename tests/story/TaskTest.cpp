// The task record: counters and target tables, completion, rewards and saved forms.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "story/TaskTestSupport.h"

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

class TaskRecordTest : public TaskFixture {
 protected:
  // Each call makes a new record, even for an id used before, so a target can only match by
  // unitId. The vector holds shared pointers, which keeps returned references valid when it grows
  // and until the fixture is destroyed.
  UnitData& Unit(const std::string& id) {
    units.push_back(std::make_shared<UnitData>());
    units.back()->unitId = id;
    return *units.back();
  }
  std::vector<std::shared_ptr<UnitData>> units;
};

TEST_F(TaskRecordTest, ACounterTaskTakesEveryKillAndCompletesWhenItRunsOut) {
  auto task = Held("c");
  task->SetCounter2(5);
  task->rewardTexts = {std::string(Task::kRewardKey1) + "+100"};
  const int money = Player().resYl;
  for (int kill = 1; kill <= 5; ++kill) {
    // A null unit still counts here, since a counter asks for no particular enemy. The return
    // value is what is left for other tasks; a counter uses up none of it, so 1 goes in and 1
    // comes out.
    EXPECT_EQ(task->AddTaskProgressForUnit(ctl, nullptr, 1), 1) << kill;  // passed on
    // Kills one to four leave the task listed; the fifth brings the counter from 5 to 0, which
    // removes the task and pays its reward.
    EXPECT_EQ(Saved().size(), kill < 5 ? 1u : 0u) << kill;
  }
  EXPECT_EQ(Player().resYl, money + 100);
  EXPECT_NE(ctl->tipLayout->ContentText().find(std::string(Task::kCompletionText) + "c"), std::string::npos);
}

TEST_F(TaskRecordTest, UnitTargetsTakeWhatTheyNeedAndReturnTheRest) {
  auto task = Held("u");
  // A unit target without a bar counts as one, so "chief" needs a single kill.
  task->SetUnitTargets({"bandit|3", "chief"});
  EXPECT_EQ(task->unitTargets, (Task::Targets{{"bandit", 3}, {"chief", 1}}));
  EXPECT_EQ(task->AddTaskProgressForUnit(ctl, &Unit("other"), 1), 1);
  EXPECT_EQ(task->AddTaskProgressForUnit(ctl, nullptr, 1), 1);
  // Three of the five are needed, so 2 come back and the bandit entry is erased. The task stays
  // listed because the chief is still open.
  EXPECT_EQ(task->AddTaskProgressForUnit(ctl, &Unit("bandit"), 5), 2);
  EXPECT_EQ(task->unitTargets, (Task::Targets{{"chief", 1}}));
  EXPECT_EQ(Saved().size(), 1u);
  EXPECT_EQ(task->AddTaskProgressForUnit(ctl, &Unit("chief"), 1), 0);
  EXPECT_TRUE(Saved().empty());
}

TEST_F(TaskRecordTest, KeyTargetsCountDownThenComplete) {
  auto task = Held("k");
  task->SetKeyTargets({"A|2"});
  EXPECT_EQ(task->ConsumeKeyCount(ctl, "B", 4), 4);
  EXPECT_EQ(task->ConsumeKeyCount(ctl, "A", 1), 0);
  EXPECT_EQ(task->keyTargets, (Task::Targets{{"A", 1}}));
  // One A is still needed after the call before, so of the 2 offered one is taken and one
  // returned. That empties the table and completes the task.
  EXPECT_EQ(task->ConsumeKeyCount(ctl, "A", 2), 1);
  // The local pointer keeps the task readable after the saved list has let go of it.
  EXPECT_TRUE(task->keyTargets->empty());
  EXPECT_TRUE(Saved().empty());
  // Unlike a unit target, a key target must state its count.
  EXPECT_THROW(task->SetKeyTargets({"no count"}), InvalidValueError);
}

// A missing table means the task has no such goal, an empty one means that goal is met. Completion
// needs at least one table present and every present table empty, so a task with neither table
// stays open.
TEST_F(TaskRecordTest, CheckCompletesOnlyWhenATableIsUsedUp) {
  struct Case {
    std::optional<Task::Targets> units, keys;
    bool completes;
  };
  const Task::Targets none, one{{"x", 1}};
  for (const Case& c : {Case{none, std::nullopt, true}, Case{std::nullopt, std::nullopt, false}, Case{none, none, true},
                        Case{none, one, false}, Case{one, none, false}, Case{std::nullopt, none, true},
                        Case{std::nullopt, one, false}}) {
    // A case that does not complete leaves its task listed, which would spoil the emptiness check
    // of the next case.
    Saved().clear();
    auto task = Held("t");
    task->unitTargets = c.units;
    task->keyTargets = c.keys;
    task->CheckTaskDone(ctl);
    EXPECT_EQ(Saved().empty(), c.completes) << c.units.has_value() << c.keys.has_value();
  }
}

TEST_F(TaskRecordTest, RewardTextsAndTheCachedSummary) {
  auto task = Task::CreateTask();
  EXPECT_EQ(task->GetRewardSummary(), "");
  task->rewardTexts = {"A", "B"};
  // The reward text ends every entry with its separator, the last one included, while the summary
  // puts its separator only between entries.
  EXPECT_EQ(task->GetRewardText(), "A" + std::string(Task::kLineSeparator) + "B" + std::string(Task::kLineSeparator));
  EXPECT_EQ(task->GetRewardSummary(), "A" + std::string(Task::kSummarySeparator) + "B");
  task->rewardTexts = {"C"};
  // The summary was fixed when first built from A and B, so replacing the rewards no longer
  // changes it. The empty result asked for earlier was not kept that way.
  EXPECT_EQ(task->GetRewardSummary(), "A" + std::string(Task::kSummarySeparator) + "B");
}

TEST_F(TaskRecordTest, RewardsPayTheirResourcesForcedPastTheCaps) {
  auto task = Task::CreateTask();
  // Starting at the cap makes the forced payment visible: a capped one would add nothing where 50
  // is expected.
  Player().resSw = Player().GetResource2Cap();
  task->rewardTexts = {std::string(Task::kRewardKey2) + "+50", std::string(Task::kRewardKey3) + "+7",
                       std::string(Task::kRewardKey4) + "+-3", std::string(Task::kRewardKey5) + "+4", "未知+9"};
  const int sw = Player().resSw, mc = Player().resMc, yc = Player().resYc, timed = Player().resTimed;
  const std::string text = task->GrantRewardWithText(ctl);
  EXPECT_EQ(Player().resSw, sw + 50);
  EXPECT_EQ(Player().resMc, mc + 7);
  EXPECT_EQ(Player().resYc, yc - 3);
  EXPECT_EQ(Player().resTimed, timed + 4);
  EXPECT_EQ(text.find(Task::kLineSeparator), 0u);
  task->rewardTexts = {"no amount"};
  EXPECT_THROW(task->ApplyTaskReward(ctl), InvalidValueError);
}

// A sweep switches completion off while it feeds progress in bulk; a counter that ran out
// meanwhile must still complete when the sweep checks its tasks afterwards.
TEST_F(TaskRecordTest, ACounterSpentDuringASweepCompletesOnTheCheckAfterIt) {
  auto task = Held("sweep");
  task->SetCounter1(1);
  task->rewardTexts = {std::string(Task::kRewardKey1) + "+10"};
  const int money = Player().resYl;
  Manager().completionSwitch = false;
  // Three kills against a counter of 1 overshoot it, and the task must still count as spent later.
  task->AddTaskProgressForUnit(ctl, nullptr, 3);
  task->CheckTaskDone(ctl);
  EXPECT_EQ(Saved().size(), 1u);
  Manager().completionSwitch = true;
  task->CheckTaskDone(ctl);
  // A repeated check must not pay again: the money rises by 10, not 20, and the finish message is
  // posted once.
  task->CheckTaskDone(ctl);
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(Player().resYl, money + 10);
  // The last task done: the map hears that none is left.
  EXPECT_EQ(posts.Count(MsgCenter::Type::All_Task_Finish), 1);
}

TEST_F(TaskRecordTest, AMainLineTaskStartsItsHomeFollowUp) {
  auto chain = Held(std::string(TaskManager::kIds[1]));
  chain->SetCounter1(1);
  chain->AddTaskProgressForUnit(ctl, nullptr, 1);
  // The finished task leaves and its follow-up joins within one completion. The list is therefore
  // not empty afterwards, and no finish message goes out.
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(Saved()[0]->id, TaskManager::kFollowUpId);
  EXPECT_TRUE(Saved()[0]->homeFlag);
  EXPECT_FALSE(Saved()[0]->isDefinition);
  EXPECT_EQ(posts.Count(MsgCenter::Type::Task_Get), 1);
  EXPECT_EQ(posts.Count(MsgCenter::Type::All_Task_Finish), 0);

  // A definition-flagged record with the suffix starts nothing.
  Saved().clear();
  // CreateTask leaves the definition flag set, which this case relies on.
  auto row = Task::CreateTask();
  row->id = std::string(TaskManager::kIds[2]);
  row->Complete(ctl, nullptr);
  EXPECT_TRUE(Saved().empty());
}

TEST_F(TaskRecordTest, TheListFormKeepsKeyPersonTablesAndVariant) {
  auto bare = Task::CreateTask();
  bare->savedKey = "7";
  // Only the key is written for a bare task; unset tables and a default variant leave no entries.
  EXPECT_EQ(bare->ToSaveTable(), Json({{Task::kKeySaved, "7"}}));

  auto task = Task::CreateTask();
  task->savedKey = "9";
  task->variant = 2;
  task->SetUnitTargets({"bandit|2"});
  task->SetKeyTargets({"A|3"});
  // Present but empty, which must survive the save: read back as missing, a goal already met would
  // look like no goal at all.
  task->secondTable = Task::Targets{};
  // Going through text and back gives the reader what a save on disk would give it.
  Json saved = Json::parse(Json(task->ToSaveTable()).dump());
  saved[Task::kKeyKeyTargets]["bad"] = "x";  // outside data: not a whole number
  saved[Task::kKeyKeyTargets]["half"] = 1.5;
  auto back = Task::FromSaveTable(saved);
  ASSERT_NE(back, nullptr);
  // The saved key is an index into the id table, so "9" becomes the id at position 9.
  EXPECT_EQ(back->id, TaskManager::kIds[9]);
  EXPECT_EQ(back->mode, 1);
  EXPECT_EQ(back->variant, 2);
  EXPECT_FALSE(back->isDefinition);
  EXPECT_EQ(back->unitTargets, (Task::Targets{{"bandit", 2}}));
  // The two bad counts are dropped one by one, and the good entry beside them keeps its 3.
  EXPECT_EQ(back->keyTargets, (Task::Targets{{"A", 3}}));
  EXPECT_EQ(back->secondTable, Task::Targets{});

  // An id outside the table is saved as itself and read back as itself.
  EXPECT_EQ(Task::FromSaveTable(Json{{Task::kKeySaved, "自定"}})->id, "自定");
  for (const Json& broken : {Json(), Json("text"), Json::object(), Json{{Task::kKeySaved, ""}}}) {
    EXPECT_EQ(Task::FromSaveTable(broken), nullptr) << broken.dump();
  }
  // A bad variant falls back to 0 and the task still loads; only an unusable key rejects the whole
  // record.
  EXPECT_EQ(Task::FromSaveTable(Json{{Task::kKeySaved, "3"}, {Task::kKeyVariant, "x"}})->variant, 0);
}

TEST_F(TaskRecordTest, TheStateFormRebuildsTheRowFromItsIndex) {
  auto row = TaskDefs::CreateDef(std::string(TaskDefs::kIds[4]));
  row->progress = 12;
  row->state = 1;
  // The form is index, progress and state. Goal and rewards are not in it, so they are taken from
  // the definition at that index when read back.
  EXPECT_EQ(row->ToStateText(), "4_12_1");
  auto back = Task::FromStateText(row->ToStateText());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id, TaskDefs::kIds[4]);
  EXPECT_EQ(back->goal, row->goal);
  EXPECT_EQ(back->rewardTexts, row->rewardTexts);
  EXPECT_EQ(back->progress, 12);
  EXPECT_EQ(back->state, 1);
  // Outside data: anything but an index of a row, a whole progress and a state 0 or 1 is no
  // state (the loader logs it), never a row read as fresh.
  for (const char* bad : {"21_1_1", "-1_1_1", "x_1_1", "", "_", "2_x_7", "2_3_7", "2", "2_3", "2_3_1_4"})
    EXPECT_EQ(Task::FromStateText(bad), nullptr) << bad;
}

// The set-up may run twice on one record (the save-slot screen): restoring replaces the
// list instead of adding every task again.
TEST_F(TaskRecordTest, RestoringTheSavedTasksTwiceKeepsEachOnce) {
  auto task = Held(std::string(TaskManager::kIds[9]));
  // The id is rebuilt from this key, so it has to name the same position as the id above.
  task->savedKey = "9";
  Player().loadedTable = std::make_shared<Json>(Player().ToSaveHashtable());
  Player().RebuildFromSave();
  Player().RebuildFromSave();
  ASSERT_EQ(Saved().size(), 1u);
  // A different object with the same id shows that the list was rebuilt from the table, not left
  // as it was.
  EXPECT_NE(Saved()[0], task);
  EXPECT_EQ(Saved()[0]->id, task->id);
}

}  // namespace
}  // namespace game::test
