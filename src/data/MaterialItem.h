#pragma once

// An item used on a unit in battle: a heal, a cure or an effect. The first of its fields
// that is set decides what it does.

#include <string_view>

#include "data/ItemData.h"

namespace game {

class MaterialItem : public ItemData {
 public:
  // Floats over a unit that a cure reaches.
  static constexpr std::string_view kCureText = "解除";

  int healPercent = 0;  // percent of the missing HP restored
  int zuiTurns = 0;     // turns of zui, applied with the item's amount
  int jieTurns = 0;     // turns of jie; clears du
  int mingTurns = 0;    // turns of ming; clears xuan and huan
  int hanTurns = 0;     // turns of han; clears shang and huo

  bool UseOn(ItemUseTarget* target) override;
};

}  // namespace game
