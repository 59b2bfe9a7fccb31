#include "world/SectInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Utils.h"
#include "data/UnitData.h"
#include "world/SectMgr.h"

namespace game {

namespace {
// A saved number that does not read keeps the fresh record's value.
int Number(const nlohmann::ordered_json& table, const char* key, int def) {
  try {
    return Utils::ParseIntOr(table, key, def);
  } catch (const InvalidValueError&) {
    return def;
  }
}
}  // namespace

std::shared_ptr<SectInfo> SectInfo::Construct(const std::string& key) {
  auto info = std::make_shared<SectInfo>();
  info->key = key;
  return info;
}

int SectInfo::AddSectPower(int n) {
  power += n;
  return n;
}

int SectInfo::AddSectPoints(int n) {
  if (n > 0) lifetimePoints += n;
  points += n;
  return n;
}

int SectInfo::AddSectPointsTotal(int n) {
  lifetimePoints += n;
  return n;
}

int SectInfo::GetWaveTierByLevel() const {
  const auto hero = SectMgr::GetInstanceSect().GetPlayerUnit();
  const int level = hero ? hero->GetLevel() : 1;
  return std::min(level / 4 + 1, 18);
}

std::vector<std::string>* SectInfo::BuildSectMemberTable() {
  if (!membersMade_) {
    if (!SectMgr::IsSectName(key)) return nullptr;
    members_ = SectMgr::FixedMembers(key);
    membersMade_ = true;
  }
  return &members_;
}

std::string SectInfo::SectInfoToJson() const {
  nlohmann::ordered_json t = nlohmann::ordered_json::object();
  t[kKeyPower] = power;
  t[kKeyDefeated] = defeated;
  t[kKeyLimit] = opponentLimit;
  t[kKeyPoints] = points;
  t[kKeyTotal] = lifetimePoints;
  return Utils::ToJson(t);
}

std::shared_ptr<SectInfo> SectInfo::SectInfoFromTable(const std::string& key, const nlohmann::ordered_json* table) {
  if (table == nullptr || !table->is_object()) return nullptr;
  auto info = Construct(key);
  info->power = Number(*table, kKeyPower, info->power);
  info->defeated = Number(*table, kKeyDefeated, info->defeated);
  info->opponentLimit = Number(*table, kKeyLimit, info->opponentLimit);
  info->points = Number(*table, kKeyPoints, info->points);
  info->lifetimePoints = Number(*table, kKeyTotal, info->lifetimePoints);
  return info;
}

}  // namespace game
