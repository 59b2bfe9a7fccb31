// ItemData: the base item record and its default battle use.

#include "data/ItemData.h"

#include "data/SkillBookItem.h"

namespace game {

ItemData::~ItemData() = default;

bool ItemData::UseOn(ItemUseTarget* /*target*/) { return false; }

int ItemData::GetSaleUnitPrice() const {
  if (dynamic_cast<const SkillBookItem*>(this) != nullptr) return SkillBookItem::GetZero();
  return price / 2;
}

}  // namespace game
