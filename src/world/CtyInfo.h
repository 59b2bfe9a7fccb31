#pragma once

// One city's state. So far its key, name, owner, level, battle state and stock counter
// (the resource count), and its table form in the save; defenders grow here. The name,
// level and battle state are not in the table form yet.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class CtyInfo {
 public:
  // Key texts of the table form: stored data depends on them, never change them.
  static constexpr const char* kKeyOwner = "owner";
  static constexpr const char* kKeyStock = "stock";
  static constexpr const char* kKeyPlayerOwned = "mine";

  std::string key;
  std::string name;
  std::string owner;
  // Stored from 0, shown as level + 1; persons made for the city's battles take it.
  int level = 0;
  // 2: an assault on the city adds random defenders.
  int battleState = 0;
  bool playerOwned = false;
  int stock = 0;

  // Adds delta, held within 0 and the city's cap (the player record's cityStockCap,
  // three times that for the player's own cities; 15 without a running record).
  void AddCityStock(int delta);
  int StockCap() const;
  int GetStockCap() const { return StockCap(); }
  // What the stock may still grow by (0 at least).
  int GetStockRoom() const { return stock >= StockCap() ? 0 : StockCap() - stock; }
  bool IsCityStockFull() const { return stock >= StockCap(); }

  nlohmann::ordered_json CtyInfoToTable() const;
  // Null for a table that is not an object.
  static std::shared_ptr<CtyInfo> CtyInfoFromTable(const nlohmann::ordered_json& table, const std::string& key);
};

}  // namespace game
