#pragma once

// One accepted task. So far its identity and its table form in the save; counters,
// progress by key and the giver grow here.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace game {

class BtlNpc;

class Task {
 public:
  // Key texts of the table form: stored data depends on them, never change them.
  static constexpr const char* kKeyId = "id";
  static constexpr const char* kKeyKind = "kind";
  static constexpr const char* kKeyIcon = "icon";
  static constexpr const char* kKeyDesc = "desc";
  static constexpr const char* kRewardSeparator = "，";

  std::string id;
  std::string kind;
  std::string iconName;
  std::string desc;
  // The battle NPC that offers the task; empty once it left the map (not saved).
  engine::Ref<BtlNpc> giver;
  // One text per reward.
  std::vector<std::string> rewardTexts;
  // Battle parts, not in the table form yet: the task's place (empty: any), the item keys
  // it wants with their counts, the enemy groups it adds to battles of its kind, and the
  // mark of a task held by the place's holder NPC.
  std::string place;
  std::map<std::string, int> itemTable;
  std::vector<std::vector<std::string>> enemyGroups;
  bool holderTask = false;

  // The reward texts joined into one line.
  std::string GetRewardText() const;

  nlohmann::ordered_json ToSaveTable() const;
  // Missing entries read as empty texts; a table that is not an object gives null.
  static std::shared_ptr<Task> FromSaveTable(const nlohmann::ordered_json& table);
};

}  // namespace game
