#pragma once

// The second mode's black market (GameCtl2's heiShiLayout): every opening draws twelve
// offers from a fixed pool of 26 ids (some ids stand twice, so they come up more often),
// each priced at random from the item's value to four times it. An offer is bought once
// with the run team's gold; the bought item carries its catalogue value.
//
//   auto* market = BlackMarketPanel::Build(canvas, "heiShiLayout");
//   MsgCenter::GetInstance().Post(MsgCenter::Type::HeiShi_Open);

#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/PanelBase.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace game {

class BlackMarketPanel;
class ItemData;

// One offer; it sits on its row, so it lives and dies with it.
class OfferRow : public engine::Component {
 public:
  ENGINE_CLONEABLE(OfferRow)

  // Pays the offer's price with the team's gold, adds a fresh item of the id, hides the row.
  void Buy();
  void ShowDesc() const;

  engine::Ref<BlackMarketPanel> panel;
  std::shared_ptr<ItemData> item;
  int price = 0;
};

class BlackMarketPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(BlackMarketPanel)

  static constexpr int kPoolSize = 26;
  static constexpr int kOfferCount = 12;
  static constexpr int kPriceFactor = 4;
  static constexpr std::string_view kRowTemplate = "OfferRow";
  static constexpr std::string_view kNameChild = "textName";
  static constexpr std::string_view kBuyChild = "btnBuy";
  // The gold key before an offer's price.
  static constexpr std::string_view kPriceHead = "银两";
  static constexpr std::string_view kGoldShortTip = "银两不足";
  static constexpr std::string_view kBoughtTip = "购买成功：";

  static BlackMarketPanel* Build(engine::Object* parent, const std::string& name);
  static void RegisterTemplates();
  // The pool, in its fixed order.
  static const std::array<std::string_view, kPoolSize>& OfferPool();

  // HeiShi_Open shows the market with new offers; other types are ignored.
  void OnPanelMessage(MsgCenter::Type type, const std::any& payload) override;
  void BuildOffers();
  // A uniform price from the value to kPriceFactor times it (0 for a value of 0).
  static int DrawPrice(int value);
  void Tip(const std::string& text) const;
  void RemapRefs(const engine::CloneMap& map) override;

  engine::Ref<engine::Object> contentTr;
};

}  // namespace game
