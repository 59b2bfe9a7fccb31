/*
 * Gives the shop nodes of the map their stock. Start runs the base set-up, looks the list up in
 * ShopStockTable and binds a click that posts it; the click tests its reference to the node first.
 */
#include "items/ShopStock.h"

#include "core/MsgCenter.h"

namespace game {

namespace {
void Open(const std::optional<StockList>& stock) {
  MsgCenter::GetInstance().Post(MsgCenter::Type::Shop_Open, stock.value_or(StockList{}));
}
}  // namespace

void ShopStock::Start() {
  MapMarkerTimer::Start();
  BuildStock(type, lv);
  SetClickAction([self = engine::Ref<ShopStock>(this)] {
    if (self) self->OpenShop();
  });
}

void ShopStock::BuildStock(ShopType shopType, int level) {
  type = shopType;
  lv = level;
  if (auto list = ShopStockTable::NodeStock(shopType, level)) stock = std::move(list);
}

void ShopStock::OpenShop() const { Open(stock); }

void ShopStockByIndex::Start() {
  MapMarkerTimer::Start();
  BuildStock(index);
  SetClickAction([self = engine::Ref<ShopStockByIndex>(this)] {
    if (self) self->OpenShop();
  });
}

void ShopStockByIndex::BuildStock(int shopIndex) {
  index = shopIndex;
  // The table has Drug lists for 1 to 6, so index 7 is recorded but leaves the stock as it was.
  if (auto list = ShopStockTable::IndexStock(shopIndex)) stock = std::move(list);
}

void ShopStockByIndex::OpenShop() const { Open(stock); }

}  // namespace game
