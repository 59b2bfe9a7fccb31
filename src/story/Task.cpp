#include "story/Task.h"

#include <nlohmann/json.hpp>

#include "core/Utils.h"

namespace game {

nlohmann::ordered_json Task::ToSaveTable() const {
  nlohmann::ordered_json t = nlohmann::ordered_json::object();
  t[kKeyId] = id;
  t[kKeyKind] = kind;
  t[kKeyIcon] = iconName;
  t[kKeyDesc] = desc;
  return t;
}

std::shared_ptr<Task> Task::FromSaveTable(const nlohmann::ordered_json& table) {
  if (!table.is_object()) return nullptr;
  auto task = std::make_shared<Task>();
  task->id = Utils::ToStringOr(table, kKeyId, "");
  task->kind = Utils::ToStringOr(table, kKeyKind, "");
  task->iconName = Utils::ToStringOr(table, kKeyIcon, "");
  task->desc = Utils::ToStringOr(table, kKeyDesc, "");
  return task;
}

std::string Task::GetRewardText() const {
  std::string line;
  for (const std::string& reward : rewardTexts) {
    if (!line.empty()) line += kRewardSeparator;
    line += reward;
  }
  return line;
}

}  // namespace game
