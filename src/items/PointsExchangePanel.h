#pragma once

// The first points-exchange shop: resources, items and bonuses for resource 5. The main
// screen's exchange button shows it.

#include "items/ExchangePanelBase.h"

namespace game {

class PointsExchangePanel : public ExchangePanelBase {
 public:
  ENGINE_CLONEABLE(PointsExchangePanel)
  ExchangeShop::Desk GetDesk() const override { return ExchangeShop::Desk::First; }
  std::string CurrencyPrefix() const override { return "积分："; }
  std::string ShortTip() const override { return "积分不足"; }
};

}  // namespace game
