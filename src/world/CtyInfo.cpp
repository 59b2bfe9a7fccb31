#include "world/CtyInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/GameCtl.h"
#include "core/Utils.h"
#include "data/PlayerData.h"

namespace game {

int CtyInfo::StockCap() const {
  int cap = 15;
  if (GameCtl::instance != nullptr && GameCtl::instance->playerData) cap = GameCtl::instance->playerData->cityStockCap;
  return playerOwned ? cap * 3 : cap;
}

void CtyInfo::AddCityStock(int delta) { stock = std::clamp(stock + delta, 0, std::max(0, StockCap())); }

nlohmann::ordered_json CtyInfo::CtyInfoToTable() const {
  nlohmann::ordered_json t = nlohmann::ordered_json::object();
  t[kKeyOwner] = owner;
  t[kKeyStock] = stock;
  t[kKeyPlayerOwned] = playerOwned ? 1 : 0;
  return t;
}

std::shared_ptr<CtyInfo> CtyInfo::CtyInfoFromTable(const nlohmann::ordered_json& table, const std::string& key) {
  if (!table.is_object()) return nullptr;
  auto city = std::make_shared<CtyInfo>();
  city->key = key;
  city->owner = Utils::ToStringOr(table, kKeyOwner, "");
  city->stock = std::max(0, Utils::ParseIntOr(table, kKeyStock, 0));
  city->playerOwned = Utils::ParseIntOr(table, kKeyPlayerOwned, 0) == 1;
  return city;
}

}  // namespace game
