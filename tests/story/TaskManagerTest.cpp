// The task manager: the saved list's life, progress walks, offer ids and the income.

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "missions/BtlInfo.h"
#include "story/TaskTestSupport.h"

namespace game::test {
namespace {

class TaskManagerTest : public TaskFixture {};

std::string Q(int n) { return std::string(TaskManager::kIds[static_cast<size_t>(n)]); }

TEST_F(TaskManagerTest, TheIdTableAndItsLists) {
  // Shared with the definition rows; the 33rd id repeats the 24th.
  EXPECT_EQ(Q(21), TaskDefs::kIds[1]);
  EXPECT_EQ(Q(23), TaskDefs::kIds[3]);
  EXPECT_EQ(Q(27), TaskDefs::kIds[7]);
  EXPECT_EQ(Q(28), TaskDefs::kIds[8]);
  EXPECT_EQ(Q(31), TaskDefs::kIds[12]);
  EXPECT_EQ(Q(32), Q(23));
  std::set<std::string_view> distinct(TaskManager::kIds.begin(), TaskManager::kIds.end());
  EXPECT_EQ(distinct.size(), 35u);
  ASSERT_EQ(Manager().chainIds.size(), 25u);
  for (const std::string& id : Manager().chainIds) EXPECT_TRUE(id.ends_with(Task::kChainSuffix)) << id;
  EXPECT_EQ(Manager().chainIds[5], Q(9));
  EXPECT_EQ(Manager().chainIds[24], Q(6));
  EXPECT_EQ(Manager().tierLists[2], (std::vector<std::string>{Q(29), Q(30), Q(31), Q(23), Q(33)}));

  EXPECT_EQ(Manager().ToTaskListKey(Q(23)), "23");
  EXPECT_EQ(Manager().ToTaskListKey("不在表中"), "不在表中");
  EXPECT_EQ(Manager().FromTaskListKey("23"), Q(23));
  for (const char* key : {"36", "-1", "99999999999", "abc", " 3"}) EXPECT_EQ(Manager().FromTaskListKey(key), key);
}

TEST_F(TaskManagerTest, AcceptKeepsTheMainLineTaskLastAndRefusesDefinitionRows) {
  auto errand = Task::CreateTask();
  errand->id = "errand";
  errand->isDefinition = false;
  Manager().AcceptTask(errand);
  EXPECT_EQ(Saved(), (std::vector<std::shared_ptr<Task>>{errand}));
  auto chain = Held(Q(1));
  auto next = Task::CreateTask();
  next->isDefinition = false;
  Manager().AcceptTask(next);
  EXPECT_EQ(Saved(), (std::vector<std::shared_ptr<Task>>{errand, next, chain}));
  EXPECT_EQ(posts.Count(MsgCenter::Type::Task_Get), 2);

  auto row = TaskDefs::CreateDef(Q(27));
  Manager().AcceptTask(row);
  Manager().DropTask(row);
  EXPECT_EQ(Saved().size(), 3u);
  EXPECT_EQ(posts.Count(MsgCenter::Type::Task_Get), 2);

  EXPECT_EQ(Manager().FindSavedTask(Q(1)), chain);
  EXPECT_EQ(Manager().GetCurrentTask(), chain);
  Manager().DropTask(chain);
  EXPECT_EQ(Manager().GetCurrentTask(), nullptr);
  EXPECT_FALSE(Manager().HasTask(Q(1)));
  EXPECT_TRUE(Manager().GetSaveHashtable().empty());
  EXPECT_FALSE(Manager().UnusableTaskQuery("npc"));
}

TEST_F(TaskManagerTest, TheChainIsTakenInOrderAndEnds) {
  Player().taskQueueIndex = 24;
  EXPECT_EQ(Manager().TakeNextQueuedTaskId(), Q(6));
  EXPECT_EQ(Manager().TakeNextQueuedTaskId(), std::nullopt);
  EXPECT_EQ(Player().taskQueueIndex, 26);
  Held(Q(2));
  EXPECT_EQ(Manager().GetCurrentTask(), nullptr);  // past the chain's end
  Player().taskQueueIndex = 3;
  EXPECT_EQ(Manager().GetCurrentTask()->id, Q(2));
}

TEST_F(TaskManagerTest, KillsGoToTasksOfThePlaceAndToUnboundOnes) {
  auto here = Held("here", "洛阳");
  auto there = Held("there", "扬州");
  auto anywhere = Held("anywhere");
  for (const auto& t : {here, there, anywhere}) t->SetCounter1(9);
  EXPECT_EQ(Manager().DistributeTaskProgress("", nullptr, 1), 1);
  EXPECT_EQ(Manager().DistributeTaskProgress("洛阳", nullptr, 1), 1);
  EXPECT_EQ(here->GetCounter1(), 7);
  EXPECT_EQ(there->GetCounter1(), 8);
  EXPECT_EQ(anywhere->GetCounter1(), 7);

  // Keys: a place goes to its own and to unbound tasks; no place only to unbound ones.
  for (const auto& t : {here, there, anywhere}) t->SetKeyTargets({"K|5"});
  EXPECT_EQ(Manager().CountTaskProgress("", "K", 4), 0);
  EXPECT_EQ(Manager().CountTaskProgress("", "K", 3), 2);
  EXPECT_EQ(here->keyTargets->at("K"), 5);
  EXPECT_EQ(there->keyTargets->at("K"), 5);
  EXPECT_FALSE(Manager().HasTask("anywhere"));
  // What no task needs comes back, walked from the last task to the first.
  EXPECT_EQ(Manager().CountTaskProgress("洛阳", "K", 7), 2);
  EXPECT_FALSE(Manager().HasTask("here"));
  EXPECT_EQ(there->keyTargets->at("K"), 5);
}

// A task that completes mid-walk leaves the list and its follow-up joins it: neither gets
// more of that report.
TEST_F(TaskManagerTest, AWalkGoesOverTheListAsItWasWhenItBegan) {
  auto first = Held("first");
  first->SetUnitTargets({"u|1"});
  auto chain = Held(Q(3));
  chain->SetCounter1(1);
  UnitData unit;
  unit.unitId = "u";
  EXPECT_EQ(Manager().DistributeTaskProgress("", &unit, 1), 0);
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(Saved()[0]->id, TaskManager::kFollowUpId);
  EXPECT_EQ(first->unitTargets->size(), 0u);  // reached after the chain task completed
}

TEST_F(TaskManagerTest, ABattleTaskIsCheckedOnceItsGroupsAreEmptied) {
  auto* battleObject = canvas->CreateChild("BtlCtl");
  BtlCtl* battle = battleObject->AddComponent<BtlCtl>();
  battle->mInfo = std::make_shared<BtlInfo>();
  battle->mInfo->placeName = "洛阳";
  battle->AddGroup("我方");
  battle->AddGroup("青城派");
  auto task = Held("siege", "洛阳");
  task->groupList = {"青城派"};
  task->unitTargets = Task::Targets{};
  auto elsewhere = Held("elsewhere", "扬州");
  elsewhere->groupList = {"青城派"};
  elsewhere->unitTargets = Task::Targets{};
  Manager().CheckBattleTasks(*battle);
  EXPECT_FALSE(Manager().HasTask("siege"));
  EXPECT_TRUE(Manager().HasTask("elsewhere"));
}

TEST_F(TaskManagerTest, TasksOfABattlesPlaceAddAGroupPerSect) {
  BtlInfo info;
  info.placeName = "洛阳";
  Held("siege", "洛阳")->groupList = {"青城派", "峨眉派"};
  Held("elsewhere", "扬州")->groupList = {"武当派"};
  Held("none", "洛阳");
  Manager().AddTaskEnemyGroups(info);
  EXPECT_EQ(info.groups.size(), 2u);
  // Each added side is named by its sect, which is how the task's check finds it.
  EXPECT_EQ(info.groupLabels, (std::map<int, std::string>{{0, "青城派"}, {1, "峨眉派"}}));
}

// A task whose only goal is the sides of its sects (a letter carried to a sect) is done once
// those sides are beaten; one with targets of its own still waits for them.
TEST_F(TaskManagerTest, ATaskOfSidesAloneIsDoneOnceTheyAreBeaten) {
  auto* battleObject = canvas->CreateChild("BtlCtl");
  BtlCtl* battle = battleObject->AddComponent<BtlCtl>();
  battle->mInfo = std::make_shared<BtlInfo>();
  battle->mInfo->placeName = "峨眉派";
  battle->AddGroup("我方");
  battle->AddGroup("峨眉派");
  auto letter = Held("letter", "峨眉派");
  letter->groupList = {"峨眉派"};
  auto hunt = Held("hunt", "峨眉派");
  hunt->groupList = {"峨眉派"};
  hunt->SetKeyTargets({"A|1"});
  Manager().CheckBattleTasks(*battle);
  EXPECT_FALSE(Manager().HasTask("letter"));
  EXPECT_TRUE(Manager().HasTask("hunt"));
}

TEST_F(TaskManagerTest, EntriesOfAnItemTypeArePiecesOfTheirKeyTargets) {
  auto scatter = Held("scatter");
  scatter->itemType = 1;
  scatter->SetKeyTargets({"A|2", "B|1", "C|0"});
  Held("other")->SetKeyTargets({"D|3"});
  std::vector<std::string> entries = Manager().ExpandTaskEntries(1);
  std::multiset<std::string> got(entries.begin(), entries.end());
  EXPECT_EQ(got, (std::multiset<std::string>{"A", "A", "B"}));
  // A saved count is outside data: the pieces stay bounded.
  scatter->keyTargets = Task::Targets{{"A", std::numeric_limits<int>::max()}};
  EXPECT_EQ(Manager().ExpandTaskEntries(1).size(), static_cast<size_t>(TaskManager::kMaxTaskEntries));
}

TEST_F(TaskManagerTest, OfferIdsByTierWordAndSeed) {
  struct Case {
    int tier;
    size_t list;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{9, 2}}) {
    const auto& list = Manager().tierLists[c.list];
    for (int draw = 0; draw < 10; ++draw) {
      const std::string id = Manager().PickRandomByTier(c.tier);
      EXPECT_NE(std::find(list.begin(), list.end(), id), list.end()) << c.tier;
    }
  }
  const auto& words = TaskManager::kWords;
  const auto& ids = TaskManager::kWordIds;
  EXPECT_EQ(Manager().PickTaskWord(std::string(words[1])), ids[0]);
  EXPECT_EQ(Manager().PickTaskWord(std::string(words[3])), ids[2]);
  EXPECT_EQ(Manager().PickTaskWord("别的"), ids[3]);
  const std::string listed = std::string(words[2]) + std::string(TaskManager::kListMarker) + std::string(words[2]);
  EXPECT_EQ(Manager().PickTaskWord(listed), ids[1]);
  const std::string extra = Manager().PickRandomFirstListText();
  EXPECT_TRUE(extra == Q(34) || extra == Q(35));

  Player().rollBase = 5;
  Player().taskQueueIndex = 2;
  engine::Random a = TaskManager::MakeTaskRandom(3);
  engine::Random b = TaskManager::MakeTaskRandom(3);
  EXPECT_EQ(a.NextU32(), b.NextU32());
  engine::Random same(3 + 5 + 100);
  EXPECT_EQ(TaskManager::MakeTaskRandom(3).NextU32(), same.NextU32());
}

TEST_F(TaskManagerTest, TicksPayEveryFullTenAtTheRates) {
  Defs().EnsureTaskList();
  Manager().RecomputeIncomeRates();  // hero of tier 0, nothing reached: every rate 1
  EXPECT_EQ(Manager().GetTickRewardRes1(), 1);
  EXPECT_EQ(Manager().GetTickRewardRes4(), 1);
  const int sw = Player().resSw = 0;
  Manager().AddTaskTicks(25, false);
  EXPECT_EQ(Player().resSw, sw + 2);
  Manager().AddTaskTicks(5, false);
  EXPECT_EQ(Player().resSw, sw + 3);
  Manager().AddTaskTicks(0, false);
  Manager().AddTaskTicks(-40, false);
  EXPECT_EQ(Player().resSw, sw + 3);

  // A long absence pays within the caps and says which gains filled up.
  Player().resYl = Player().GetResource1Cap();
  Manager().AddTaskTicks(std::numeric_limits<int>::max(), true);
  EXPECT_EQ(Player().resSw, Player().GetResource2Cap());
  EXPECT_NE(ctl->tipLayout->ContentText().find(TaskManager::kIncomeFullText), std::string::npos);
}

TEST_F(TaskManagerTest, RatesAreTheTierAndTheReachedRowsRewards) {
  Manager().RecomputeIncomeRates();  // no rows yet: unchanged
  EXPECT_EQ(Manager().GetTickRewardRes2(), 0);
  Defs().EnsureTaskList();
  Player().hero->sectRank = 2;
  Manager().RecomputeIncomeRates();
  EXPECT_EQ(Manager().GetTickRewardRes2(), 3);
  // Row 16: RW7, RW1, RW4, RW5 ("粮食+2", "银两+2", "木材+2", "药材+2").
  Defs().GetTaskList()[15]->state = 1;
  Player().hero.reset();
  Manager().RecomputeIncomeRates();
  EXPECT_EQ(Manager().GetTickRewardRes2(), 2);
  EXPECT_EQ(Manager().GetTickRewardRes1(), 2);
  EXPECT_EQ(Manager().GetTickRewardRes3(), 2);
  EXPECT_EQ(Manager().GetTickRewardRes4(), 2);
  EXPECT_EQ(Manager().GetTaskStat2(), 0);
}

}  // namespace
}  // namespace game::test
