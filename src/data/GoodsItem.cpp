/*
 * Adds the damage reduction to the description when GetAmount is at least 1.
 */
#include "data/GoodsItem.h"

namespace game {

std::string GoodsItem::GetDesc() const {
  const int value = GetAmount();
  if (value < 1) return desc;
  return desc + std::string(kReductionLabel) + std::to_string(value) + std::string(kReductionUnit);
}

}  // namespace game
