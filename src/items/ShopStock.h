#pragma once

// The shop nodes of the world map: a node of a shop type and level, and a node keyed by a
// single index (the Drug lists). Each builds its list when it starts and binds its button
// to open the shop with it (Shop_Open); a node without a list opens the shop empty.

#include <optional>

#include "items/ShopStockTable.h"
#include "world/MapMarkerTimer.h"

namespace game {

class ShopStock : public MapMarkerTimer {
 public:
  ENGINE_CLONEABLE(ShopStock)
  void Start() override;
  // A pair without a list keeps the list as it was.
  void BuildStock(ShopType shopType, int level);
  void OpenShop() const;
  int GetLevel() const { return lv; }
  const std::optional<StockList>& GetStock() const { return stock; }

  // Set in the scene.
  int lv = 1;
  ShopType type = ShopType::Weapon;

 private:
  std::optional<StockList> stock;
};

class ShopStockByIndex : public MapMarkerTimer {
 public:
  ENGINE_CLONEABLE(ShopStockByIndex)
  void Start() override;
  void BuildStock(int shopIndex);
  void OpenShop() const;
  int GetIndex() const { return index; }
  const std::optional<StockList>& GetStock() const { return stock; }

  int index = 1;

 private:
  std::optional<StockList> stock;
};

}  // namespace game
