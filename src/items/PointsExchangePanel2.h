#pragma once

// The second points-exchange shop, paid in resource 6; the first desk's tab opens it.

#include "items/ExchangePanelBase.h"

namespace game {

class PointsExchangePanel2 : public ExchangePanelBase {
 public:
  ENGINE_CLONEABLE(PointsExchangePanel2)
  ExchangeShop::Desk GetDesk() const override { return ExchangeShop::Desk::Second; }
  std::string CurrencyPrefix() const override { return "活动积分："; }
  std::string ShortTip() const override { return "活动积分不足"; }
};

}  // namespace game
