#pragma once

// The second points-exchange shop. So far its stock reset; the offers grow here.

#include "core/PanelBase.h"

namespace game {

class PointsExchangePanel2 : public PanelBase {
 public:
  ENGINE_CLONEABLE(PointsExchangePanel2)
  // Back to the default stock (the daily gift calls it).
  void ShowExchange2() { ++stockResets; }
  int stockResets = 0;
};

}  // namespace game
