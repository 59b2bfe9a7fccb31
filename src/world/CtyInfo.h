#pragma once

// One city's or battle place's saved record: who holds it, its guards, resources, stock,
// level and siege state. The records live in the player record's city table under the
// city's id; the map's nodes, battles and battle descriptions share them.
//
//   auto city = CtyInfo::Construct("扬州");
//   city->AddCityStock(3);  // held within 0 and the stock cap

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

class CtyInfo {
 public:
  // Key texts of the table form: stored data depends on them, never change them.
  static constexpr const char* kKeyOwner = "owner";
  static constexpr const char* kKeyLastAction = "act";
  static constexpr const char* kKeySiege = "siege";
  static constexpr const char* kKeyCountdown = "count";
  static constexpr const char* kKeyLevel = "lv";
  static constexpr const char* kKeyStock = "stock";
  static constexpr const char* kKeyResources = "res";
  static constexpr const char* kKeyGuards = "guard";

  static constexpr int kGuardCap = 40;
  // Between the two sect keys of an owner that is about to change.
  static constexpr char kOwnerSeparator = '|';

  // A record with the starting values; its ordinary flag from the name.
  static std::shared_ptr<CtyInfo> Construct(const std::string& name);

  // The id text under which the record is saved.
  std::string key;
  // The city's key: its node's name on the map (a sect's home city carries the sect's key).
  std::string name;
  // A sect key, empty for nobody, or "A|B": A hands the city to B at the next city update.
  std::string owner;
  int lastActionStep = 0;
  int resourceCount = 15;
  int guardCount = kGuardCap;
  int stock = 0;
  int battleIndex = 0;
  // Stored from 0, shown as level + 1; persons made for the city's battles take it.
  int level = 0;
  // An ordinary city keeps its resource and guard counts between battles.
  bool ordinary = true;
  // The siege state: 0 none, -1 a rescue under way, 1 threatened, 2 fallen.
  int battleState = 0;
  int siegeCountdown = 0;

  int GetCityResourceCount() const { return resourceCount; }
  void SetCityResourceCount(int n) { resourceCount = n; }
  // Adds, then holds the count within 0 and the resource cap.
  void AddCityResourceCount(int delta);
  int GetResourceCap() const;
  int GetCityGuardCount() const { return guardCount; }
  void SetCityGuardCount(int n) { guardCount = n; }
  void AddCityGuardCount(int delta);
  void SetLastActionStep(int step) { lastActionStep = step; }

  // Adds, then holds the stock within 0 and the cap: the player record's stock value,
  // three times that for the player's own sect's city (15 without a running record).
  void AddCityStock(int delta);
  int GetStockCap() const;
  int StockCap() const { return GetStockCap(); }
  // What the stock may still grow by (0 at least).
  int GetStockRoom() const { return stock >= GetStockCap() ? 0 : GetStockCap() - stock; }
  bool IsCityStockFull() const { return stock >= GetStockCap(); }

  // A record read from a save is named by its id until the map names it (GetOrCreateCity).
  bool AwaitsName() const { return awaitsName_; }
  // Takes the map's name and the ordinary flag that goes with it.
  void TakeName(const std::string& mapName);

  nlohmann::ordered_json CtyInfoToTable() const;
  // Null for a table that is not an object. Values out of range are held to theirs: the
  // table comes from outside.
  static std::shared_ptr<CtyInfo> CtyInfoFromTable(const nlohmann::ordered_json& table, const std::string& key);

 private:
  bool awaitsName_ = false;
};

}  // namespace game
