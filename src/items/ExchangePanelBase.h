#pragma once

// What the two exchange panels share: the currency label, the rows of their entries, the
// row actions and the save when a changed panel is hidden outside a battle. The rules are
// ExchangeShop's; the panels differ in their desk, entries and texts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/PanelBase.h"
#include "engine/Ref.h"
#include "items/ExchangeShop.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class ExchangePanelBase;
class PlayerData;

// One row: its entry, its scene object and its panel.
class ExchangeRow {
 public:
  void Exchange();
  void ShowInfo() const;
  void RefreshStock() const;

  ExchangeEntry entry;
  engine::Ref<engine::Object> rowObject;
  engine::Ref<ExchangePanelBase> panel;
};

class ExchangePanelBase : public PanelBase {
 public:
  static constexpr std::string_view kNameJoin = " ×";
  static constexpr std::string_view kStockPrefix = "剩余：";
  static constexpr std::string_view kExchangeCaption = "兑换 ";
  static constexpr std::string_view kStatLimitTip = "悟性已达上限，无法再兑换";
  static constexpr std::string_view kSoldOutTip = "已兑完，下次再来";
  static constexpr std::string_view kBundleTip = "获得银两、粮食、木材、药材各10000，体力2000";
  static constexpr std::string_view kBundleInfo = kBundleTip;
  static constexpr std::string_view kChestInfo = "打开可获得珍稀物品";
  static constexpr std::string_view kGotJoin = " ×";

  virtual ExchangeShop::Desk GetDesk() const = 0;
  virtual std::string CurrencyPrefix() const = 0;
  virtual std::string ShortTip() const = 0;

  void BuildRows();
  // Shown with fresh rows.
  void ShowExchange() {
    Show();
    BuildRows();
  }
  void ResetStock();
  void RefreshCurrency();
  void Tip(const std::string& text) const;
  void TitledTip(const std::string& title, const std::string& text) const;
  PlayerData* Player() const;

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
  engine::Ref<engine::Text> text;
  std::vector<std::string> entries;
  bool changed = false;
  std::vector<std::shared_ptr<ExchangeRow>> rows;

 protected:
  ExchangePanelBase() = default;
  std::vector<std::string>& EntryList();
};

}  // namespace game
