#pragma once

// The row templates of the shop and exchange panels, entered with the engine on first use
// so the panels need no scene set-up of their own.
//
//   engine::Object* row = ShopTemplates::Make(ShopTemplates::kShopRow, contentTr);

#include <string_view>

namespace engine {
class Object;
}

namespace game {

class ShopTemplates {
 public:
  static constexpr std::string_view kShopRow = "ShopRow";
  static constexpr std::string_view kZsShopRow = "ZsShopRow";
  static constexpr std::string_view kExchangeRow = "ExchangeRow";
  // Child names. Each row's root carries a button of its own: a tap on the row.
  static constexpr std::string_view kNameLabel = "textName";
  static constexpr std::string_view kStockLabel = "textStock";
  static constexpr std::string_view kCostLabel = "textCost";
  static constexpr std::string_view kBuyButton = "btnBuy";
  // Inside the buy button of a tabbed shop's row.
  static constexpr std::string_view kSourceButton = "btnSource";
  static constexpr std::string_view kExchangeButton = "btnExchange";

  // A new copy of the named template under parent, scale 1; null for an unknown name.
  static engine::Object* Make(std::string_view name, engine::Object* parent);
  static void Register();
};

}  // namespace game
