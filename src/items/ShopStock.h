#pragma once

// The shop nodes of the world map: a node of a shop type and level, and a node keyed by a
// single index (the Drug lists). Each builds its list when it starts and opens the shop
// with it (Shop_Open) when tapped; a node without a list opens the shop empty.

#include <optional>

#include "engine/Behaviour.h"
#include "items/ShopStockTable.h"

namespace game {

class ShopStock : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(ShopStock)
  void Start() override { BuildStock(type, lv); }
  // A pair without a list keeps the list as it was.
  void BuildStock(ShopType shopType, int level);
  void OpenShop() const;
  // What a tap on the node does.
  void OnClick() const { OpenShop(); }
  int GetLevel() const { return lv; }
  const std::optional<StockList>& GetStock() const { return stock; }

  // Set in the scene.
  int lv = 1;
  ShopType type = ShopType::Weapon;

 private:
  std::optional<StockList> stock;
};

class ShopStockByIndex : public engine::Behaviour {
 public:
  ENGINE_CLONEABLE(ShopStockByIndex)
  void Start() override { BuildStock(index); }
  void BuildStock(int shopIndex);
  void OpenShop() const;
  void OnClick() const { OpenShop(); }
  int GetIndex() const { return index; }
  const std::optional<StockList>& GetStock() const { return stock; }

  int index = 1;

 private:
  std::optional<StockList> stock;
};

}  // namespace game
