/*
 * Holds the progress counters and converts them to and from their saved JSON form. The setters
 * raise the changed flag even when the new value equals the old one, and here only Construct
 * lowers it.
 */
#include "data/ProgressCounters.h"

#include <nlohmann/json.hpp>

#include "core/Utils.h"

namespace game {

void ProgressCounters::Construct() {
  value1 = value2 = value3 = value4 = 0;
  changed = false;
}

void ProgressCounters::SetValue2(int v) {
  changed = true;
  value2 = v;
}

void ProgressCounters::SetValue3(int v) {
  changed = true;
  value3 = v;
}

void ProgressCounters::SetValue4(int v) {
  changed = true;
  value4 = v;
}

std::string ProgressCounters::ToJsonText() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // An ordered_json keeps insertion order, so these lines fix the order of the saved text, v1
  // last.
  j[kKeyValue2] = value2;
  j[kKeyValue3] = value3;
  j[kKeyValue4] = value4;
  j[kKeyValue1] = value1;
  return Utils::ToJson(j);
}

std::shared_ptr<ProgressCounters> ProgressCounters::LoadFromHashtable(const nlohmann::ordered_json& table) {
  if (!table.is_object()) return nullptr;
  auto record = std::make_shared<ProgressCounters>();
  // Fields are written directly, not through the setters, so a freshly loaded record stays
  // unchanged.
  record->value2 = Utils::ParseIntOr(table, kKeyValue2, 0);
  record->value3 = Utils::ParseIntOr(table, kKeyValue3, 0);
  record->value4 = Utils::ParseIntOr(table, kKeyValue4, 0);
  record->value1 = Utils::ParseIntOr(table, kKeyValue1, 0);
  return record;
}

}  // namespace game
