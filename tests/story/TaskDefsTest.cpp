// The definition rows: their table, progress, claim tests and saved states.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "core/Utils.h"
#include "data/GoalKeys.h"
#include "data/ItemIds.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "items/ItemDb.h"
#include "story/TaskTestSupport.h"

namespace game::test {
namespace {

using Json = nlohmann::ordered_json;

class TaskDefsTest : public TaskFixture {
 protected:
  std::string D(int n) { return std::string(TaskDefs::kIds[static_cast<size_t>(n - 1)]); }
  std::shared_ptr<Task> Row(int n) { return Defs().GetTaskList()[static_cast<size_t>(n - 1)]; }
};

TEST_F(TaskDefsTest, TheRowsFollowTheirIds) {
  std::set<std::string_view> distinct(TaskDefs::kIds.begin(), TaskDefs::kIds.end());
  EXPECT_EQ(distinct.size(), 19u);
  EXPECT_EQ(D(11), D(10));
  EXPECT_EQ(D(18), D(16));
  EXPECT_EQ(PlayerData::kSpendYlTaskKey, D(20));
  EXPECT_EQ(PlayerData::kSpendCoinsTaskKey, D(21));
  EXPECT_EQ(PlayerData::kLeaderTaskKeyA, D(8));
  EXPECT_EQ(PlayerData::kLeaderTaskKeyB, D(15));
  // The named keys of the rows their feeders report to.
  const std::pair<std::string_view, int> keys[] = {
      {GoalKeys::kAnimalFind, 1},   {GoalKeys::kOwnSectCity, 2},   {GoalKeys::kWanderer, 3},
      {GoalKeys::kWoodFind, 4},     {GoalKeys::kHerbFind, 5},      {GoalKeys::kKillBandits, 6},
      {GoalKeys::kMissionItems, 7}, {GoalKeys::kStandingA, 8},     {GoalKeys::kResourceFind, 9},
      {GoalKeys::kCityAction, 10},  {GoalKeys::kKillVillains, 12}, {GoalKeys::kShopChest, 13},
      {GoalKeys::kShopItem, 14},    {GoalKeys::kStandingB, 15},    {GoalKeys::kKillCult, 16},
      {GoalKeys::kFeudWon, 17},     {GoalKeys::kItemFind, 19},     {GoalKeys::kSpendYl, 20},
      {GoalKeys::kSpendCoins, 21}};
  for (const auto& [key, row] : keys) EXPECT_EQ(key, D(row)) << row;

  EXPECT_FALSE(Defs().HasTaskList());
  Defs().EnsureTaskList();
  ASSERT_EQ(Defs().GetTaskList().size(), 21u);
  struct Case {
    int row, goal;
    size_t rewards;
    bool filter, test;
  };
  for (const Case& c : {Case{1, 20, 1, false, false}, Case{6, 100, 1, true, false}, Case{8, 0, 1, false, true},
                        Case{11, 30, 2, false, false}, Case{15, 0, 2, false, true}, Case{18, 60, 4, true, false},
                        Case{20, 100000, 4, false, false}, Case{21, 10000, 4, false, false}}) {
    auto row = Row(c.row);
    EXPECT_EQ(row->id, D(c.row));
    EXPECT_TRUE(row->isDefinition);
    EXPECT_EQ(row->goal, c.goal) << c.row;
    EXPECT_EQ(row->rewardTexts.size(), c.rewards) << c.row;
    EXPECT_EQ(!row->filterText.empty(), c.filter) << c.row;
    EXPECT_EQ(static_cast<bool>(row->claimTest), c.test) << c.row;
    EXPECT_EQ(row->state, 0);
    EXPECT_NE(row->desc.find(c.goal > 0 ? std::to_string(c.goal) : row->rewardTexts[0]), std::string::npos) << c.row;
    for (const std::string& reward : row->rewardTexts) EXPECT_NO_THROW(Task::ParseRewardText(reward)) << reward;
  }
  // A repeated id carries the first row's data and saved key.
  EXPECT_EQ(Row(11)->savedKey, "9");
  EXPECT_EQ(Row(18)->rewardTexts, Row(16)->rewardTexts);
  // So does a saved state that names the repeat's own position.
  auto repeat = TaskDefs::CreateDefAt(10);
  EXPECT_EQ(repeat->savedKey, "9");
  EXPECT_EQ(repeat->desc, Row(10)->desc);
  auto bare = TaskDefs::CreateDef("无此目标");
  EXPECT_EQ(bare->savedKey, TaskDefs::kDefaultSavedKey);
  EXPECT_TRUE(bare->rewardTexts.empty());
}

// The rare finds' row counts only what a city's searches and finds turn up: the wood search
// draws the first category, the herb search the third, the market find the fifth. An item of
// any other category in its filter could never be found, and the row never move.
TEST_F(TaskDefsTest, TheRareFindsRowNamesOnlyItemsTheCitysFindsCanTurnUp) {
  const std::set<std::string> drawn = {std::string(ItemIds::Category(1)), std::string(ItemIds::Category(3)),
                                       std::string(ItemIds::Category(5))};
  const std::string filter = TaskDefs::CreateDef(std::string(GoalKeys::kItemFind))->filterText;
  std::vector<std::string> ids;
  for (size_t at = 0; at <= filter.size();) {
    const size_t bar = std::min(filter.find('|', at), filter.size());
    ids.push_back(filter.substr(at, bar - at));
    at = bar + 1;
  }
  ASSERT_FALSE(ids.empty());
  for (const std::string& id : ids) {
    const auto item = ItemDb::GetInstanceItemDb().CreateItem(id);
    ASSERT_TRUE(item) << id;
    EXPECT_TRUE(drawn.count(item->category)) << id << " is of " << item->category;
  }
}

TEST_F(TaskDefsTest, ProgressGoesToTheFirstRowOfTheIdAndReachesOnce) {
  Defs().EnsureTaskList();
  for (int i = 0; i < 30; ++i) Defs().AddTaskProgress(D(10), 1);
  EXPECT_EQ(Row(10)->state, 1);
  EXPECT_EQ(Row(11)->state, 0);
  EXPECT_EQ(Row(11)->progress, 0);
  EXPECT_EQ(ReachedMessages(), 1);

  Row(1)->progress = 15;
  Defs().AddTaskProgress(D(1), 7);
  EXPECT_EQ(Row(1)->progress, 22);
  EXPECT_EQ(Row(1)->state, 1);
  Defs().AddTaskProgress(D(1), 3);
  EXPECT_EQ(Row(1)->progress, 25);
  EXPECT_EQ(ReachedMessages(), 2);
  EXPECT_NE(ctl->sltLayout->textContent->text.find(D(1)), std::string::npos);

  // A key of no row moves nothing and is logged, never dropped without a word.
  engine::Log::Clear();
  Defs().AddTaskProgress("无此目标", 5);
  Defs().SetTaskProgress("kill_kind", "山贼", 1);
  Defs().TryReachByTest("D8");
  ASSERT_EQ(engine::Log::Entries().size(), 3u);
  EXPECT_EQ(engine::Log::Entries()[0].text, std::string(TaskDefs::kUnknownKeyLog) + "无此目标");
  EXPECT_EQ(engine::Log::Entries()[0].level, engine::Log::Level::Error);
  EXPECT_EQ(ReachedMessages(), 2);
  // A filtered row counts only sub-keys its filter names; an empty key names none.
  Defs().SetTaskProgress(D(6), "sw01", 1);
  Defs().SetTaskProgress(D(6), "", 1);
  EXPECT_EQ(Row(6)->progress, 0);
  Defs().SetTaskProgress(D(6), "zbing03", 2);
  EXPECT_EQ(Row(6)->progress, 2);
}

TEST_F(TaskDefsTest, ClaimTestsReachTheStandingRowsWhichStayListed) {
  Defs().EnsureTaskList();
  Player().leaderBonusBase = 0;
  Player().AddStoredIntNotify(19);
  EXPECT_EQ(Row(8)->state, 0);
  Player().AddStoredIntNotify(1);
  EXPECT_EQ(Row(8)->state, 1);
  EXPECT_EQ(Row(15)->state, 0);
  EXPECT_EQ(Defs().GetTaskList().size(), 21u);
  Defs().TryReachByTest(D(8));
  EXPECT_EQ(ReachedMessages(), 1);
  Defs().TryReachByTest(D(1));  // no claim test: nothing
  EXPECT_EQ(Row(1)->state, 0);
}

TEST_F(TaskDefsTest, StatesRoundTripAndASaveWithoutThemGetsOpenRows) {
  Defs().EnsureTaskList();
  Row(3)->progress = 44;
  Row(10)->progress = 31;
  Row(10)->state = 1;
  Row(11)->progress = 2;
  Json table = Json::object();
  Defs().WriteTaskStates(table);
  Defs().Reset();
  Defs().LoadTaskStates(table);
  ASSERT_EQ(Defs().GetTaskList().size(), 21u);
  for (int n = 1; n <= 21; ++n) EXPECT_EQ(Row(n)->id, D(n)) << n;
  EXPECT_EQ(Row(3)->progress, 44);
  EXPECT_EQ(Row(10)->state, 1);
  EXPECT_EQ(Row(11)->progress, 2);
  EXPECT_EQ(Row(11)->state, 0);

  // Nothing is written before the rows exist; a stored text that holds no list is refused.
  Defs().Reset();
  Json none = Json::object();
  Defs().WriteTaskStates(none);
  EXPECT_TRUE(none.empty());
  EXPECT_THROW(TaskDefs::ReadTaskStates(Json{{TaskDefs::kSaveKey, R"({"a":1})"}}), InvalidValueError);
}

// A save without states, with fewer, more or malformed ones still gives all 21 rows in order:
// each row that the save does not hold as a state comes back open, and says so in the log.
TEST_F(TaskDefsTest, ALoadAlwaysGivesEveryRowAndLogsTheStatesItCannotRead) {
  struct Case {
    const char* name;
    Json table;
    int progress3;  // row 3's progress after the load
    int warnings;
  };
  // The rows' own states, with row 3 and row 21 at 5, and one entry past them.
  const std::string full = [this] {
    Defs().EnsureTaskList();
    Row(3)->progress = 5;
    Row(21)->progress = 5;
    Json table = Json::object();
    Defs().WriteTaskStates(table);
    Json list = Json::parse(table[TaskDefs::kSaveKey].get<std::string>());
    list.push_back("0_0_0");
    Defs().Reset();
    return list.dump();
  }();
  const Case cases[] = {
      {"no entry", Json::object(), 0, 0},
      {"empty entry", Json{{TaskDefs::kSaveKey, ""}}, 0, 0},
      {"empty list", Json{{TaskDefs::kSaveKey, "[]"}}, 0, 0},
      {"three states", Json{{TaskDefs::kSaveKey, R"(["0_1_0","1_2_0","2_7_1"])"}}, 7, 0},
      {"an old form and a number", Json{{TaskDefs::kSaveKey, R"(["0_1_0", 5, "2"])"}}, 0, 2},
      {"bad parts", Json{{TaskDefs::kSaveKey, R"(["99_1_1","1_x_0","2_3_2","3_4"])"}}, 0, 4},
      {"more than the rows", Json{{TaskDefs::kSaveKey, full}}, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Defs().EnsureTaskList();
    Row(3)->progress = 44;
    engine::Log::Clear();
    Defs().LoadTaskStates(c.table);
    ASSERT_EQ(Defs().GetTaskList().size(), 21u);
    for (int n = 1; n <= 21; ++n) EXPECT_EQ(Row(n)->id, D(n)) << n;
    EXPECT_EQ(Row(3)->progress, c.progress3);
    EXPECT_EQ(Row(21)->progress, std::string(c.name) == "more than the rows" ? 5 : 0);
    size_t warnings = 0;
    for (const auto& e : engine::Log::Entries()) warnings += e.level == engine::Log::Level::Warning;
    EXPECT_EQ(warnings, static_cast<size_t>(c.warnings));
  }
}

}  // namespace
}  // namespace game::test
