#include "world/SectMgr.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/OutsideJson.h"
#include "core/Utils.h"
#include "data/UnitData.h"

namespace game {

bool SectMgr::IsSectName(const std::string& name) const {
  return std::find(sectNames_.begin(), sectNames_.end(), name) != sectNames_.end();
}

int SectMgr::GetSectNameIndex(const std::string& name) const {
  auto it = std::find(sectNames_.begin(), sectNames_.end(), name);
  return it == sectNames_.end() ? 0 : static_cast<int>(it - sectNames_.begin());
}

int SectMgr::GetSectGrade(const std::string& name) const {
  auto it = sectGrades_.find(name);
  return it == sectGrades_.end() ? 0 : it->second;
}

void SectMgr::RecordUnitValue(const UnitData& unit) { unitValues_[unit.unitId] = std::to_string(unit.favour); }

void SectMgr::ResetSects() {
  // No sect records are held yet; the world data fills them.
}

namespace {
nlohmann::ordered_json ParseTable(const std::string& text) {
  auto parsed = OutsideJson::Parse(text, OutsideJson::kStoredCap);
  if (!parsed.is_object()) throw InvalidValueError("sect data is not a table");
  return parsed;
}
}  // namespace

std::string SectMgr::SectsToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, record] : sectRecords_) out[key] = OutsideJson::Parse(record, OutsideJson::kStoredCap);
  return Utils::ToJson(out);
}

SectMgr::TextTable SectMgr::ReadSectsJson(const std::string& text) {
  const auto table = ParseTable(text);
  TextTable records;
  for (const auto& [key, value] : table.items()) records[key] = Utils::ToJson(value);
  return records;
}

void SectMgr::LoadSectsJson(const std::string& text) { AdoptSects(ReadSectsJson(text)); }

std::string SectMgr::UnitValuesToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : unitValues_) out[key] = value;
  return Utils::ToJson(out);
}

SectMgr::TextTable SectMgr::ReadUnitValuesJson(const std::string& text) {
  const auto table = ParseTable(text);
  TextTable values;
  for (const auto& [key, value] : table.items()) values[key] = Utils::ToStringOr(value, "");
  return values;
}

void SectMgr::LoadUnitValuesJson(const std::string& text) { AdoptUnitValues(ReadUnitValuesJson(text)); }

}  // namespace game
