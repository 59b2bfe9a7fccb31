// TaskDefs: the 21 definition rows, their progress, claim tests and saved states.

#include "story/TaskDefs.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/GameCtl.h"
#include "core/MoreSelectDlg.h"
#include "core/OutsideJson.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "engine/Log.h"
#include "story/Task.h"
#include "story/TaskManager.h"

namespace game {

namespace {

// Reward texts by their label (RW1 to RW21); keys 1 to 4 raise the income.
constexpr const char* RW[22] = {nullptr,   "银两+2",  "粮食+1",  "木材+1",   "木材+2",  "药材+2", "银两+3", "粮食+2",
                                "药材+1",  "银两+1",  "木材+3",  "粮食+3",   "银两+5",  "药材+3", "木材+5", "银两+10",
                                "粮食+10", "木材+10", "药材+10", "体力+100", "粮食+20", "药材+20"};

enum class Test { None, Above19, Above49 };

struct Row {
  std::vector<int> rewards;  // RW labels
  int goal;
  const char* format;  // filled with the goal, or with the first reward text without a goal
  const char* filter;  // sub-keys that count (person ids for the kill rows, item ids); null: none
  Test test;
};

// The distinct rows, in the order of their first position in the id table.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {{1}, 20, "猎杀野兽时额外寻得战利品{0}次", nullptr, Test::None},
      {{2}, 20, "在本门占据的城池完成挑战{0}次", nullptr, Test::None},
      {{3}, 50, "江湖挑战累计{0}点", nullptr, Test::None},
      {{4}, 20, "城中寻得木材{0}次", nullptr, Test::None},
      {{5}, 20, "城中寻得药材{0}次", nullptr, Test::None},
      // The bandit of the story and the bandits and robbers a city's ambushes field.
      {{6}, 100, "击败山贼流寇{0}人", "zbing03|tpl_山贼_dizi|tpl_流寇_dizi", Test::None},
      {{7, 8}, 100, "从门派任务中获得物品{0}件", nullptr, Test::None},
      {{9}, 0, "门派声望超过19，奖励{0}", nullptr, Test::Above19},
      {{10, 8}, 100, "城中寻得资源{0}次", "木材|药材", Test::None},
      {{11, 12}, 30, "在城中行事{0}次", nullptr, Test::None},
      {{13}, 50, "击败魔教弟子{0}人", "dz明教_jy", Test::None},
      {{14}, 30, "购得奇珍{0}件", nullptr, Test::None},
      {{9, 12}, 20, "购得物资{0}件", nullptr, Test::None},
      {{15, 16}, 0, "门派声望超过49，奖励{0}", nullptr, Test::Above49},
      {{7, 1, 4, 5}, 60, "击败魔教高手{0}人", "mj01|mj02|mj03|mj04|mj05|mj06|mj07|mj08|mjm01", Test::None},
      {{9, 11, 12}, 15, "在论剑中获胜{0}次", nullptr, Test::None},
      // The rarest goods of the categories a city's searches and finds draw from.
      {{11, 17, 18},
       100,
       "在城中搜罗天材地宝{0}件",
       "鎏金香炉|青花瓷瓶|焦尾琴|兰亭帖|陨铁|御膳点心|驼峰宴",
       Test::None},
      {{9, 1, 4, 5}, 100000, "累计花费银两{0}", nullptr, Test::None},
      {{19, 6, 20, 21}, 10000, "累计花费元宝{0}", nullptr, Test::None},
  };
  return rows;
}

// The row of the id at position i of the id table (its first position).
const Row* RowAt(size_t i) {
  // Rows 11 and 18 repeat 10 and 16: the first position of an id is the one that counts.
  static const std::array<int, TaskDefs::kRowCount> rowAt = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 9,
                                                             10, 11, 12, 13, 14, 15, 14, 16, 17, 18};
  return &Rows()[static_cast<size_t>(rowAt[i])];
}

PlayerData* Player() {
  GameCtl* ctl = TaskManager::GetTaskManager().ControllerOrRunning();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

// Made once and shared by every row built.
const CanLQCall& SharedTest(Test test) {
  static const CanLQCall above19 = [] { return TaskDefs::ClaimTestAbove19(); };
  static const CanLQCall above49 = [] { return TaskDefs::ClaimTestAbove49(); };
  static const CanLQCall none;
  return test == Test::Above19 ? above19 : (test == Test::Above49 ? above49 : none);
}

}  // namespace

namespace {
// Held in a slot so that ResetInstance can drop it.
std::unique_ptr<TaskDefs>& InstanceSlot() {
  static std::unique_ptr<TaskDefs> instance;
  return instance;
}

// The records reach the goal rows, the task manager and the saved tasks through the links,
// set here so that wherever the rows are linked in, the records find them.
[[maybe_unused]] const bool kStoryLinked = [] {
  StoryLink::goalRows = []() -> GoalRows& { return TaskDefs::GetTaskDefs(); };
  StoryLink::readGoalStates = &TaskDefs::ReadTaskStates;
  StoryLink::addTaskTicks = [](int ticks, bool notify) { TaskManager::GetTaskManager().AddTaskTicks(ticks, notify); };
  StoryLink::taskStat = [](int which) {
    const TaskManager& tasks = TaskManager::GetTaskManager();
    return which == 0 ? tasks.GetTaskStat0() : tasks.GetTaskStat1();
  };
  StoryLink::recomputeIncomeRates = [] { TaskManager::GetTaskManager().RecomputeIncomeRates(); };
  StoryLink::meterFull = [] { TaskManager::GetTaskManager().NoOp(); };
  StoryLink::taskToSave = [](const Task& task) { return task.ToSaveTable(); };
  StoryLink::taskFromSave = &Task::FromSaveTable;
  return true;
}();
}  // namespace

TaskDefs& TaskDefs::GetTaskDefs() {
  auto& slot = InstanceSlot();
  if (!slot) slot.reset(new TaskDefs());
  return *slot;
}

void TaskDefs::ResetInstance() { InstanceSlot().reset(); }

bool TaskDefs::ClaimTestAbove19() {
  const PlayerData* p = Player();
  return p != nullptr && p->GetBaseWithLeaderValue() > 19;
}

bool TaskDefs::ClaimTestAbove49() {
  const PlayerData* p = Player();
  return p != nullptr && p->GetBaseWithLeaderValue() > 49;
}

std::shared_ptr<Task> TaskDefs::CreateDef(const std::string& id) {
  const auto at = std::find(kIds.begin(), kIds.end(), id);
  if (at == kIds.end()) {
    std::shared_ptr<Task> row = Task::CreateTask();
    row->savedKey = kDefaultSavedKey;
    row->id = id;
    return row;
  }
  return CreateDefAt(static_cast<size_t>(at - kIds.begin()));
}

std::shared_ptr<Task> TaskDefs::CreateDefAt(size_t position) {
  // Made once per position: a load rebuilds every saved task from its row.
  struct Made {
    size_t first;  // the first position of the id: the one that counts
    std::string desc;
  };
  static const std::array<Made, kRowCount> made = [] {
    std::array<Made, kRowCount> all{};
    for (size_t i = 0; i < all.size(); ++i) {
      all[i].first = static_cast<size_t>(std::find(kIds.begin(), kIds.end(), kIds[i]) - kIds.begin());
      const Row* def = RowAt(all[i].first);
      all[i].desc = Utils::FormatPlaces(
          def->format, {def->goal > 0 ? std::to_string(def->goal) : std::string(RW[def->rewards.front()])});
    }
    return all;
  }();
  const Made& m = made.at(position);
  std::shared_ptr<Task> row = Task::CreateTask();
  row->id = std::string(kIds[m.first]);
  row->savedKey = std::to_string(m.first);
  const Row* def = RowAt(m.first);
  for (int rw : def->rewards) row->rewardTexts.emplace_back(RW[rw]);
  row->goal = def->goal;
  row->desc = m.desc;
  if (def->filter != nullptr) row->filterText = def->filter;
  row->claimTest = SharedTest(def->test);
  return row;
}

void TaskDefs::EnsureTaskList() {
  if (rows_ && !rows_->empty()) return;
  std::vector<std::shared_ptr<Task>> rows;
  for (std::string_view id : kIds) rows.push_back(CreateDef(std::string(id)));
  rows_ = std::move(rows);
}

const std::vector<std::shared_ptr<Task>>& TaskDefs::GetTaskList() const {
  static const std::vector<std::shared_ptr<Task>> none;
  return rows_ ? *rows_ : none;
}

std::shared_ptr<Task> TaskDefs::FindRow(std::string_view id) const {
  for (const auto& row : GetTaskList())
    if (row && row->id == id) return row;
  return nullptr;
}

void TaskDefs::Reach(Task& row) {
  row.state = 1;
  GameCtl* ctl = TaskManager::GetTaskManager().ControllerOrRunning();
  if (ctl != nullptr && ctl->sltLayout) {
    ctl->sltLayout->ShowMessage(std::string(kReachedTitle), Utils::FormatPlaces(kReachedFormat, {row.id}),
                                std::string(kReachedButton));
  }
}

namespace {
// A key of no row would be dropped without a word and its row never move.
bool KnownKey(std::string_view id) {
  if (std::find(TaskDefs::kIds.begin(), TaskDefs::kIds.end(), id) != TaskDefs::kIds.end()) return true;
  engine::Log::Error(std::string(TaskDefs::kUnknownKeyLog) + std::string(id));
  return false;
}
}  // namespace

void TaskDefs::AddTaskProgress(std::string_view id, int amount) {
  if (!KnownKey(id)) return;
  std::shared_ptr<Task> row = FindRow(id);
  if (!row) return;
  row->progress = static_cast<int>(std::clamp<int64_t>(
      static_cast<int64_t>(row->progress) + amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (row->state == 0 && row->progress >= row->goal) Reach(*row);
}

void TaskDefs::SetTaskProgress(std::string_view id, const std::string& subKey, int amount) {
  if (!KnownKey(id)) return;
  std::shared_ptr<Task> row = FindRow(id);
  // An empty key stands in every filter: it names nothing, so it counts for nothing.
  if (!row || subKey.empty() || row->filterText.find(subKey) == std::string::npos) return;
  AddTaskProgress(id, amount);
}

void TaskDefs::TryReachByTest(std::string_view id) {
  if (!KnownKey(id)) return;
  std::shared_ptr<Task> row = FindRow(id);
  if (row && row->state == 0 && row->claimTest && row->claimTest()) Reach(*row);
}

void TaskDefs::WriteTaskStates(nlohmann::ordered_json& table) const {
  if (!rows_) return;
  nlohmann::ordered_json states = nlohmann::ordered_json::array();
  for (const auto& row : *rows_)
    if (row) states.push_back(row->ToStateText());
  table[kSaveKey] = Utils::ToJson(states);
}

namespace {
// How often the id table holds the id (two ids stand twice).
size_t TableCount(std::string_view id) {
  return static_cast<size_t>(std::count(TaskDefs::kIds.begin(), TaskDefs::kIds.end(), id));
}
size_t RowCount(const std::vector<std::shared_ptr<Task>>& rows, std::string_view id) {
  return static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [id](const auto& r) { return r->id == id; }));
}
}  // namespace

std::vector<std::shared_ptr<Task>> TaskDefs::ReadTaskStates(const nlohmann::ordered_json& table) {
  std::vector<std::shared_ptr<Task>> rows;
  const std::string text =
      table.is_object() && table.contains(kSaveKey) ? Utils::ToStringOr(table, kSaveKey, "") : std::string();
  if (!text.empty()) {
    const auto states = OutsideJson::ParseStored(text);
    if (!states.is_array()) throw InvalidValueError("task states are not a list");
    for (size_t i = 0; i < states.size(); ++i) {
      const auto& state = states[i];
      std::shared_ptr<Task> row = state.is_string() ? Task::FromStateText(state.get<std::string>()) : nullptr;
      if (!row) {
        engine::Log::Warning(std::string(kBadStateLog) + std::to_string(i + 1));
        continue;
      }
      if (RowCount(rows, row->id) >= TableCount(row->id)) {
        engine::Log::Warning(std::string(kExtraStateLog) + std::to_string(i + 1));
        continue;
      }
      rows.push_back(std::move(row));
    }
  }
  // A save from before the rows, or with some of them unreadable, gets the others open, in
  // the table's order: no row may go missing for the rest of the game.
  for (size_t i = 0; i < kIds.size(); ++i) {
    const std::string_view id = kIds[i];
    const size_t wanted = static_cast<size_t>(std::count(kIds.begin(), kIds.begin() + static_cast<long>(i) + 1, id));
    if (RowCount(rows, id) < wanted) rows.push_back(CreateDefAt(i));
  }
  return rows;
}

void TaskDefs::AdoptTaskStates(std::vector<std::shared_ptr<Task>> rows) { rows_ = std::move(rows); }

void TaskDefs::LoadTaskStates(const nlohmann::ordered_json& table) { AdoptTaskStates(ReadTaskStates(table)); }

}  // namespace game
