// Task: progress by counters and target tables, completion with rewards, saved forms.

#include "story/Task.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "battle/BtlCtl.h"
#include "battle/BtlNpc.h"
#include "battle/BtlUnit.h"
#include "core/GameCtl.h"
#include "core/TipLayout.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "story/NpcTaskBuilder.h"
#include "story/TaskDefs.h"
#include "story/TaskManager.h"
#include "world/PersonFactory.h"

namespace game {

namespace {

// A whole decimal number and nothing else.
std::optional<int> ParseWhole(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The end check refuses trailing characters such as "12a", and a number too large for int fails
  // through ec. A minus sign is accepted.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Only the first separator splits. Without one the second part is empty, which ParseWhole then
// refuses.
std::pair<std::string, std::string> SplitOnce(const std::string& text, char sep) {
  const size_t at = text.find(sep);
  if (at == std::string::npos) return {text, ""};
  return {text.substr(0, at), text.substr(at + 1)};
}

// Trusted data: a missing separator or a bad number is an error of the fixed tables.
std::pair<std::string, int> SplitCount(const std::string& text, char sep) {
  const size_t at = text.find(sep);
  if (at == std::string::npos) throw InvalidValueError("no count in \"" + text + "\"");
  return {text.substr(0, at), Utils::ParseIntText(text.substr(at + 1))};
}

void AddTarget(Task::Targets& table, const std::string& key, int count) {
  // emplace leaves an existing entry alone, so a repeated key throws instead of replacing or
  // adding to the first count.
  if (!table.emplace(key, count).second) throw std::invalid_argument("target \"" + key + "\" given twice");
}

// A saved table back; entries whose count is no whole number are dropped.
std::optional<Task::Targets> ReadTargets(const nlohmann::ordered_json& table, const char* key) {
  auto it = table.find(key);
  // No table is not the same as an empty one: FromSaveTable keeps the template's targets for the
  // first and replaces them with nothing left to do for the second.
  if (it == table.end() || !it->is_object()) return std::nullopt;
  Task::Targets read;
  for (const auto& [k, v] : it->items()) {
    if (v.is_null()) continue;
    try {
      // The right side of the assignment is evaluated first, so a count that throws leaves no zero
      // entry behind.
      read[k] = Utils::ParseIntOr(v, 0);
    } catch (const InvalidValueError&) {
    }
  }
  return read;
}

void WriteTargets(nlohmann::ordered_json& t, const char* key, const std::optional<Task::Targets>& table) {
  // An absent table writes no key, while an empty one is written as {}, so ReadTargets can tell
  // them apart again.
  if (!table) return;
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  for (const auto& [k, v] : *table) o[k] = v;
  t[key] = std::move(o);
}

// May still give null when no controller is running, so callers check the result.
GameCtl* Ctl(GameCtl* ctl) { return ctl != nullptr ? ctl : TaskManager::GetTaskManager().ControllerOrRunning(); }

}  // namespace

std::pair<std::string, int> Task::ParseRewardText(const std::string& text) {
  return SplitCount(text, kRewardSeparator);
}

std::shared_ptr<Task> Task::CreateTask() { return std::make_shared<Task>(); }

void Task::SetNpc(BtlNpc* npc) { npc_ = npc; }

void Task::SendGiverOff() {
  if (BtlNpc* giver = npc_.Get()) giver->RemoveNpc();
}

void Task::SetBtlUnit(BtlUnit* unit) { btlUnit_ = unit; }

// ---- Progress ----

void Task::OnCounterSpent(GameCtl* ctl) {
  // A sweep switches completion off; the counter stays spent, so remember it.
  if (!TaskManager::GetTaskManager().completionSwitch) {
    // CheckTaskDone picks this up later. Target tasks need no such flag, since their emptied
    // tables still show that they are done.
    completionPending_ = true;
    return;
  }
  Complete(ctl, nullptr);
}

// The first counter still at 1 or more takes the whole amount, whichever unit it was, and the
// target table is not looked at. Only with all three counters below 1 does the unit's id count
// against unitTargets.
int Task::AddTaskProgressForUnit(GameCtl* ctl, const UnitData* unit, int amount) {
  for (int* counter : {&counter1_, &counter2_, &counter3_}) {
    if (*counter >= 1) {
      *counter -= amount;
      // One spent counter is enough to complete the task. Overshoot is fine: 2 less 5 leaves -3,
      // which counts as spent.
      if (*counter <= 0) OnCounterSpent(ctl);
      return amount;  // a kill counts down every matching task
    }
  }
  if (unit == nullptr) return amount;
  return ConsumeTarget(ctl, unitTargets, unit->unitId, amount);
}

int Task::ConsumeKeyCount(GameCtl* ctl, const std::string& key, int amount) {
  return ConsumeTarget(ctl, keyTargets, key, amount);
}

// Takes amount off one entry and returns the part it did not need, so the caller can offer the
// rest elsewhere. An entry of 3 given 5 is erased and returns 2; given 2 it keeps 1 and returns 0.
// Without a matching entry the whole amount comes back.
int Task::ConsumeTarget(GameCtl* ctl, std::optional<Targets>& table, const std::string& key, int amount) {
  if (!table) return amount;
  auto it = table->find(key);
  if (it == table->end() || it->second == 0) return amount;
  // Widened so that the subtraction cannot overflow an int.
  const int64_t left = static_cast<int64_t>(it->second) - amount;
  if (left < 1) {
    // Met targets are erased, not kept at zero, because CheckTaskDone tests for an empty table.
    table->erase(it);
  } else {
    it->second = static_cast<int>(left);
  }
  CheckTaskDone(ctl);
  // Only locals are used from here on, since completing the task can release its last owner. The
  // minimum keeps a negative stored count from returning more than was given.
  return left < 0 ? static_cast<int>(std::min<int64_t>(-left, amount)) : 0;
}

void Task::SetUnitTargets(const std::vector<std::string>& texts) {
  // Further calls add to the table. Even an empty list creates it, and CheckTaskDone reads a
  // present but empty table as met.
  if (!unitTargets) unitTargets.emplace();
  for (const std::string& text : texts) {
    // Text with the pair marker carries its own count; bare text is a unit id wanted once.
    if (text.find(kPairMarker) != std::string::npos) {
      auto [unit, count] = SplitCount(text, kPartSeparator);
      AddTarget(*unitTargets, unit, count);
    } else {
      AddTarget(*unitTargets, text, 1);
    }
  }
}

void Task::SetKeyTargets(const std::vector<std::string>& texts) {
  if (!keyTargets) keyTargets.emplace();
  for (const std::string& text : texts) {
    // Unlike unit targets, a key without a count throws.
    auto [key, count] = SplitCount(text, kPartSeparator);
    AddTarget(*keyTargets, key, count);
  }
}

// A task with unit targets needs both tables empty; one with key targets alone needs just that
// one. With neither table nothing completes here, which leaves such tasks to their counters.
void Task::CheckTaskDone(GameCtl* ctl) {
  if (completionPending_) {
    // If completion is still switched off, Complete returns before clearing the flag, so the task
    // stays pending for the next check.
    Complete(ctl, nullptr);
    return;
  }
  const bool keysDone = !keyTargets || keyTargets->empty();
  if (unitTargets) {
    if (unitTargets->empty() && keysDone) Complete(ctl, nullptr);
    return;
  }
  if (keyTargets && keyTargets->empty()) Complete(ctl, nullptr);
}

// ---- Completion and rewards ----

void Task::Complete(GameCtl* ctl, OnBtnSelectDlg callback) {
  TaskManager& manager = TaskManager::GetTaskManager();
  if (!manager.completionSwitch) return;
  completionPending_ = false;
  ctl = Ctl(ctl);
  if (ctl != nullptr && ctl->tipLayout) {
    ctl->tipLayout->ShowTitledCallbackTip(
        "", std::string(kCompletionText) + id + std::string(kLineSeparator) + GetRewardText(), std::move(callback));
  }
  ApplyTaskReward(ctl);
  // Keeps the record alive while the list lets go of it.
  const std::shared_ptr<Task> self = weak_from_this().lock();
  manager.DropTask(self);
  // The follow-up is accepted before the list is tested for being empty, so that it can hold back
  // the finish message below.
  if (!isDefinition && id.ends_with(kChainSuffix)) StartFollowUpTask(ctl);
  // The last task done: the map's cities lose their task marks.
  if (!isDefinition && manager.GetSavedTasks().empty()) MsgCenter::GetInstance().Post(MsgCenter::Type::All_Task_Finish);
}

void Task::ApplyTaskReward(GameCtl* ctl) {
  ctl = Ctl(ctl);
  PlayerData* player = ctl != nullptr ? ctl->playerData.get() : nullptr;
  if (player == nullptr) return;
  // Each text is paid as it is parsed. A key that matches none of the six is passed over, but a
  // malformed text throws after the earlier ones have been paid.
  for (const std::string& text : rewardTexts) {
    auto [key, amount] = ParseRewardText(text);
    if (key == kRewardKey1) {
      player->AddStoredInt1Capped(amount, true, true);
    } else if (key == kRewardKey2) {
      player->AddStoredInt2Capped(amount, true);
    } else if (key == kRewardKey3) {
      player->AddStoredInt3Capped(amount, true);
    } else if (key == kRewardKey4) {
      player->AddStoredInt4Capped(amount, true);
    } else if (key == kRewardKey5) {
      player->AddStoredInt17Capped(amount, true);
    } else if (key == kRewardKey6) {
      player->AddRankPoints(amount);
    }
  }
}

// Puts the separator before each reward, where GetRewardText puts it after. The text lists the
// rewards even when there was no save to pay them into.
std::string Task::GrantRewardWithText(GameCtl* ctl) {
  ApplyTaskReward(ctl);
  std::string text;
  for (const std::string& reward : rewardTexts) text += std::string(kLineSeparator) + reward;
  return text;
}

std::shared_ptr<Task> Task::StartFollowUpTask(GameCtl* ctl) {
  ctl = Ctl(ctl);
  BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  // Works without a battle too: a null battle is passed on, and only the home dialog below needs
  // one running.
  std::shared_ptr<Task> next = BtlNpc::BuildTask(battle, std::string(TaskManager::kFollowUpId), nullptr, nullptr, 1, 0);
  if (!next) return nullptr;
  TaskManager::GetTaskManager().AcceptTask(next);
  if (ctl != nullptr && ctl->tipLayout) ctl->tipLayout->ShowTip(Utils::FormatPlaces(kFollowUpTipFormat, {next->kind}));
  if (GameCtl::BattleRunning(battle)) battle->OfferHomeTaskDialog();
  return next;
}

std::string Task::GetRewardText() const {
  std::string text;
  for (const std::string& reward : rewardTexts) text += reward + std::string(kLineSeparator);
  return text;
}

const std::string& Task::GetRewardSummary() {
  // Built once and then kept, so later changes to rewardTexts show only after rewardSummary is
  // cleared. Returning early on an empty list also keeps the trim below from going under zero.
  if (!rewardSummary.empty() || rewardTexts.empty()) return rewardSummary;
  for (const std::string& reward : rewardTexts) rewardSummary += reward + std::string(kSummarySeparator);
  // Cuts the separator left after the last reward.
  rewardSummary.resize(rewardSummary.size() - kSummarySeparator.size());
  return rewardSummary;
}

// ---- Saved forms ----

nlohmann::ordered_json Task::ToSaveTable() const {
  nlohmann::ordered_json t = nlohmann::ordered_json::object();
  t[kKeySaved] = savedKey;
  if (!personId.empty()) t[kKeyPerson] = personId;
  WriteTargets(t, kKeyUnitTargets, unitTargets);
  WriteTargets(t, kKeySecondTable, secondTable);
  WriteTargets(t, kKeyKeyTargets, keyTargets);
  if (variant != 0) t[kKeyVariant] = variant;
  return t;
}

// Rebuilds the task from its template first and then lays the saved state over it. Null means that
// the table has no usable key or that no task could be built.
std::shared_ptr<Task> Task::FromSaveTable(const nlohmann::ordered_json& table) {
  if (!table.is_object() || !table.contains(kKeySaved)) return nullptr;
  const std::string key = Utils::ToStringOr(table, kKeySaved, "");
  if (key.empty()) return nullptr;
  const std::string person = table.contains(kKeyPerson) ? Utils::ToStringOr(table, kKeyPerson, "") : "";
  int savedVariant = 0;
  try {
    // An unreadable variant leaves 0 and does not cost the player the task.
    savedVariant = Utils::ParseIntOr(table, kKeyVariant, 0);
  } catch (const InvalidValueError&) {
  }
  const std::string taskId = TaskManager::GetTaskManager().FromTaskListKey(key);
  // Owns the person while BuildTask runs, which is handed only a raw pointer.
  std::shared_ptr<UnitData> unit;
  if (!person.empty()) unit = PersonFactory::GetPersonFactory().MakePerson(person, "", 0, -1);
  GameCtl* ctl = TaskManager::GetTaskManager().ControllerOrRunning();
  BtlCtl* battle = ctl != nullptr ? ctl->btlCtl.Get() : nullptr;
  std::shared_ptr<Task> task = BtlNpc::BuildTask(battle, taskId, unit.get(), nullptr, savedVariant, 1);
  if (!task) return nullptr;
  // Only list tasks are ever saved; one whose id the catalogue lacks must still be able
  // to leave the list.
  task->isDefinition = false;
  // The search for a partner is no template's: its builder fills it again.
  if (taskId == NpcTaskBuilder::kSpecialId && !person.empty()) NpcTaskBuilder::FillSearch(*task, person);
  task->savedKey = key;
  task->personId = person;
  task->variant = savedVariant;
  // These come after FillSearch so that the saved remaining counts win over freshly filled ones. A
  // table missing from the save leaves the built one in place.
  if (auto units = ReadTargets(table, kKeyUnitTargets)) task->unitTargets = std::move(units);
  if (auto second = ReadTargets(table, kKeySecondTable)) task->secondTable = std::move(second);
  if (auto keys = ReadTargets(table, kKeyKeyTargets)) task->keyTargets = std::move(keys);
  return task;
}

std::string Task::ToStateText() const {
  // FromStateText takes the first part as a row index, so the text reads back only when savedKey
  // is such a number.
  return Utils::FormatPlaces(kStateFormat, {savedKey, std::to_string(progress), std::to_string(state)});
}

std::shared_ptr<Task> Task::FromStateText(const std::string& text) {
  // Exactly three whole numbers: anything else is no state of this format.
  auto [indexText, rest] = SplitOnce(text, kStateSeparator);
  // A fourth part would stay inside stateText, separator included, and fail to parse.
  auto [progressText, stateText] = SplitOnce(rest, kStateSeparator);
  const std::optional<int> index = ParseWhole(indexText);
  const std::optional<int> progress = ParseWhole(progressText);
  const std::optional<int> state = ParseWhole(stateText);
  // The index is checked before the cast to size_t below, where a negative one would turn huge.
  // Progress may be any int, but state only 0 or 1.
  if (!index || *index < 0 || *index >= TaskDefs::kRowCount || !progress || !state || (*state != 0 && *state != 1))
    return nullptr;
  std::shared_ptr<Task> row = TaskDefs::CreateDefAt(static_cast<size_t>(*index));
  row->progress = *progress;
  row->state = *state;
  return row;
}

}  // namespace game
