#pragma once

// The first points-exchange shop. So far its stock reset and its showing; the offers
// grow here.

#include "core/PanelBase.h"

namespace game {

class PointsExchangePanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(PointsExchangePanel)
  // Back to the default stock (the daily gift calls it).
  void ResetStock() { ++stockResets; }
  void ShowExchange() { Show(); }
  int stockResets = 0;
};

}  // namespace game
