#pragma once

// Armour: a unit wears at most one, in its bag's carried list. The battle removes
// `amount` from each hit and, by weapon kind SBJ, FSD or KSD, reads `specialValue` and
// `rate` as a shield, a reflection or a damage share.

#include <string>
#include <string_view>

#include "data/ItemData.h"

namespace game {

class GoodsItem : public ItemData {
 public:
  static constexpr std::string_view kReductionLabel = "\n每次受击减伤";
  static constexpr std::string_view kReductionUnit = "点";

  // desc alone without a reduction; else desc with the reduction appended.
  std::string GetDesc() const override;
};

}  // namespace game
