/*
 * Keeps one city's counts within their bounds and turns the record into its saved table and back.
 * The resource and stock caps are computed on each call from the running player's record, with
 * fixed fallbacks when there is none. A loaded record starts out named by its id; TakeName later
 * replaces that name and recomputes the ordinary flag, which decides whether resources and guards
 * are written out.
 */
#include "world/CtyInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/UnitData.h"
#include "world/CtyMgr.h"

namespace game {

namespace {

const PlayerData* RunningPlayer() {
  const GameCtl* ctl = GameCtl::instance.Get();
  return ctl != nullptr ? ctl->playerData.get() : nullptr;
}

// A hero without a sect matches no city, not even one whose name is empty.
bool IsPlayerSectCity(const std::string& name) {
  const GameCtl* ctl = GameCtl::instance.Get();
  const auto hero = ctl != nullptr ? ctl->GetPlayerUnit() : nullptr;
  return hero && !hero->menPai.empty() && hero->menPai == name;
}

}  // namespace

std::shared_ptr<CtyInfo> CtyInfo::Construct(const std::string& name) {
  auto city = std::make_shared<CtyInfo>();
  city->name = name;
  city->ordinary = CtyMgr::IsSpecialCity(name);
  return city;
}

// With a stored value of 2 and a level cost of 3 the cap is 10 + 10 + 3 = 23.
int CtyInfo::GetResourceCap() const {
  const PlayerData* player = RunningPlayer();
  if (player == nullptr) return 10;
  return 10 + 5 * player->GetStoredInt26() + player->GetLevelCost();
}

// The cap applies even to a zero delta: without a running record it is 10, so a fresh record's 15
// drops to 10.
void CtyInfo::AddCityResourceCount(int delta) {
  resourceCount += delta;
  const int cap = GetResourceCap();
  if (resourceCount > cap) {
    resourceCount = cap;
  } else if (resourceCount < 0) {
    resourceCount = 0;
  }
}

void CtyInfo::AddCityGuardCount(int delta) { guardCount = std::clamp(guardCount + delta, 0, kGuardCap); }

int CtyInfo::GetStockCap() const {
  const PlayerData* player = RunningPlayer();
  const int value = player != nullptr ? player->cityStockCap : 15;
  return IsPlayerSectCity(name) ? value * 3 : value;
}

void CtyInfo::AddCityStock(int delta) {
  stock += delta;
  const int cap = GetStockCap();
  if (stock > cap) {
    stock = cap;
  } else if (stock < 0) {
    stock = 0;
  }
}

void CtyInfo::TakeName(const std::string& mapName) {
  // Cleared before the early return, so a map name equal to the id also ends the waiting.
  awaitsName_ = false;
  if (mapName.empty() || mapName == name) return;
  name = mapName;
  ordinary = CtyMgr::IsSpecialCity(name);
}

nlohmann::ordered_json CtyInfo::CtyInfoToTable() const {
  nlohmann::ordered_json t = nlohmann::ordered_json::object();
  if (!owner.empty()) t[kKeyOwner] = owner;
  // Written even at 0, while the fields tested around it are left out at their starting values,
  // which Construct restores on reading.
  t[kKeyLastAction] = lastActionStep;
  if (battleState != 0) t[kKeySiege] = battleState;
  if (siegeCountdown != 0) t[kKeyCountdown] = siegeCountdown;
  if (level > 0) t[kKeyLevel] = level;
  if (stock > 0) t[kKeyStock] = stock;
  if (ordinary) {
    // Zero counts must be written too: a missing member would read back as the starting 15
    // resources or 40 guards.
    t[kKeyResources] = resourceCount;
    t[kKeyGuards] = guardCount;
  }
  return t;
}

std::shared_ptr<CtyInfo> CtyInfo::CtyInfoFromTable(const nlohmann::ordered_json& table, const std::string& key) {
  if (!table.is_object()) return nullptr;
  // Named by its id for now; the map's first refresh gives it its name back.
  auto city = Construct(key);
  city->key = key;
  city->awaitsName_ = true;
  city->owner = Utils::ToStringOr(table, kKeyOwner, city->owner);
  city->lastActionStep = Utils::ParseIntOr(table, kKeyLastAction, city->lastActionStep);
  // Resource and guard counts come back whatever the flag: the id is not the city's name,
  // so the flag is known only once the map names the record.
  city->resourceCount = std::max(0, Utils::ParseIntOr(table, kKeyResources, city->resourceCount));
  city->guardCount = std::clamp(Utils::ParseIntOr(table, kKeyGuards, city->guardCount), 0, kGuardCap);
  const int siege = Utils::ParseIntOr(table, kKeySiege, city->battleState);
  // An unknown state falls back to 0 rather than to the nearest valid one, so 5 does not become a
  // fallen city.
  city->battleState = siege >= -1 && siege <= 2 ? siege : 0;
  city->siegeCountdown = std::max(0, Utils::ParseIntOr(table, kKeyCountdown, city->siegeCountdown));
  city->level = std::max(0, Utils::ParseIntOr(table, kKeyLevel, city->level));
  // Only the floor is applied here; the cap depends on the running player and is applied by
  // AddCityStock.
  city->stock = std::max(0, Utils::ParseIntOr(table, kKeyStock, city->stock));
  return city;
}

}  // namespace game
