#pragma once

// The shop panel: opens on Shop_Open with a stock list, shows one row per id the item
// registry can make at a price raised by a random factor, and sells each row once per
// opening. In the second mode a purchase goes into the run team's bag as a special item
// of the run; in the main mode (no second-mode controller) into the hero's bag.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/PanelBase.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}

namespace game {

class Bag;
class HdslLayout;
class ItemData;
class ShopLayout;
class TipLayout;

class ShopRow : public std::enable_shared_from_this<ShopRow> {
 public:
  // The row price: the item's price times the factor, truncated toward zero.
  static int RaisedPrice(int price, double factor);
  // A draw from 1.0 to 2.0, both ends included.
  static double DrawFactor();

  void ShowInfo() const;
  void AskQuantity();
  void Buy(int count);

  std::shared_ptr<ItemData> item;
  engine::Ref<engine::Object> rowObject;
  engine::Ref<ShopLayout> panel;
};

class ShopLayout : public PanelBase {
 public:
  ENGINE_CLONEABLE(ShopLayout)

  // Resource 1 followed by the row price on the buy button.
  static constexpr std::string_view kInfoSuffix = "\n（每次开店仅售一件）";
  static constexpr std::string_view kBoughtFormat = "购得 ×{0} {1}";

  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void BuildRows(const std::vector<std::string>& ids);
  void RemapRefs(const engine::CloneMap& map) override;

  // What the rows reach through the controller of the mode.
  TipLayout* Tips() const;
  HdslLayout* QuantityDialog() const;
  Bag* TargetBag() const;
  bool SecondMode() const;

  engine::Ref<engine::Object> contentTr;
  std::vector<std::shared_ptr<ShopRow>> rows;
};

}  // namespace game
