#include "story/TaskDefs.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/OutsideJson.h"
#include "core/Utils.h"

namespace game {

TaskDefs& TaskDefs::GetTaskDefs() {
  static TaskDefs defs;
  return defs;
}

void TaskDefs::AddTaskProgress(std::string_view key, int amount) {
  for (Entry& e : entries) {
    if (e.key == key) e.progress += amount;
  }
}

void TaskDefs::RemoveTaskDef(std::string_view key) {
  std::erase_if(entries, [key](const Entry& e) { return e.key == key; });
}

namespace {
// The progress keys of the task list.
constexpr const char* kTaskIds[] = {"spend_yl", "spend_coins", "leader_a", "leader_b"};
}  // namespace

void TaskDefs::EnsureTaskList() {
  if (listMade_) return;
  listMade_ = true;
  for (const char* id : kTaskIds) {
    if (std::none_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.key == id; }))
      entries.push_back({id, 0});
  }
}

void TaskDefs::WriteTaskStates(nlohmann::ordered_json& table) const {
  if (!listMade_) return;
  nlohmann::ordered_json states = nlohmann::ordered_json::object();
  for (const Entry& e : entries) states[e.key] = e.progress;
  table[kSaveKey] = Utils::ToJson(states);
}

std::optional<std::vector<TaskDefs::Entry>> TaskDefs::ReadTaskStates(const nlohmann::ordered_json& table) {
  if (!table.is_object() || !table.contains(kSaveKey)) return std::nullopt;
  const std::string text = Utils::ToStringOr(table, kSaveKey, "");
  if (text.empty()) return std::nullopt;
  const auto states = OutsideJson::Parse(text, OutsideJson::kStoredCap);
  if (!states.is_object()) throw InvalidValueError("task states are not a table");
  std::vector<Entry> read;
  for (const auto& [key, value] : states.items()) read.push_back({key, Utils::ParseIntOr(value, 0)});
  return read;
}

void TaskDefs::AdoptTaskStates(std::vector<Entry> states) {
  entries = std::move(states);
  listMade_ = true;
}

void TaskDefs::LoadTaskStates(const nlohmann::ordered_json& table) {
  if (auto states = ReadTaskStates(table)) AdoptTaskStates(std::move(*states));
}

}  // namespace game
