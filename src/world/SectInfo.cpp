/*
 * Keeps the running numbers and member list of one sect and turns them into saved text and back.
 * The member list is lazy: a flag tells whether it has been made, and until then the fixed table
 * of SectMgr stands for it. Reading starts from a fresh record and overwrites what the save holds,
 * so a missing or unreadable part keeps its starting value.
 */
#include "world/SectInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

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

// The saved member list: ids, none empty, repeated or too long; none for anything else.
std::optional<std::vector<std::string>> SavedMembers(const nlohmann::ordered_json& table) {
  const auto at = table.find(SectInfo::kKeyMembers);
  if (at == table.end() || !at->is_array() || at->size() > SectInfo::kMaxSavedMembers) return std::nullopt;
  std::vector<std::string> ids;
  for (const auto& v : *at) {
    if (!v.is_string()) return std::nullopt;
    const std::string& id = v.get_ref<const std::string&>();
    if (id.empty() || id.size() > SectInfo::kMaxSavedIdBytes) return std::nullopt;
    // One bad or repeated id refuses the whole list, so a half-read roster never replaces the
    // fixed one.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return std::nullopt;
    ids.push_back(id);
  }
  return ids;
}
}  // namespace

std::shared_ptr<SectInfo> SectInfo::Construct(const std::string& key) {
  auto info = std::make_shared<SectInfo>();
  info->key = key;
  return info;
}

int SectInfo::AddSectPower(int n) {
  // The result is the change, not the new power, and the power is not held to a range.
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
  // Whole-number division: level 10 gives tier 3, and level 68 or more gives 18.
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
  // The comparison covers order as well as ids, so a list that was only re-sorted is saved too.
  if (membersMade_ && members_ != SectMgr::FixedMembers(key)) t[kKeyMembers] = members_;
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
  if (auto members = SavedMembers(*table); members && SectMgr::IsSectName(key)) {
    info->members_ = std::move(*members);
    // With the flag set, BuildSectMemberTable keeps the saved list, even an empty one, instead of
    // copying the fixed one over it.
    info->membersMade_ = true;
  }
  return info;
}

}  // namespace game
