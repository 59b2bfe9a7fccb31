#pragma once

// The fixed stock lists of the shops, by shop type and level, and the single stock table
// that a plot line asks for a list: it fills the list and posts it (Shop_Open, or CJG_Open
// for the skill-book stalls). The table keeps its last list between calls, so a type and
// level without a list re-post the previous one.
//
//   ShopStockTable::GetInstanceShop().FillStock(ShopType::Businessman, 1);

#include <optional>
#include <string>
#include <vector>

#include "items/ShopType.h"

namespace game {

using StockList = std::vector<std::string>;

class ShopStockTable {
 public:
  static ShopStockTable& GetInstanceShop();
  static void ResetInstance();

  // The list of a shop node of that type and level; none for a pair without a list.
  static std::optional<StockList> NodeStock(ShopType type, int level);
  // The list of an index-keyed node: the Drug lists of levels 1 to 6.
  static std::optional<StockList> IndexStock(int index);

  void FillStock(ShopType type, int level);
  // One of the six special ids; with limited, the more special items were bought, the
  // likelier the first.
  std::string PickSpecialStockId(bool limited);
  // Posts Shop_Open with the current list (an empty one before any list exists).
  void PostStock();

  const std::optional<StockList>& GetStock() const { return stock; }
  int GetLastLevel() const { return lastLevel; }

  // Special-item counts at or above this always give the first pick.
  static constexpr int kSpecialDrawTop = 24;

 private:
  ShopStockTable() = default;
  std::optional<StockList> stock;
  int lastLevel = 0;
};

}  // namespace game
