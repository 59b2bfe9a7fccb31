#pragma once

// The sect effect of a battle at a sect's seat: one side (the units whose id is the
// favoured key) fights with an advantage; every other unit is an outsider and feels the cuts.

#include <array>
#include <string>
#include <string_view>

#include "skills/SectNames.h"

namespace game {

class MpEftItem {
 public:
  // The six seats with an effect, in the order they are tested: sect names, as the seat's
  // place is named.
  static constexpr std::array<std::string_view, 6> kSectKeys = {SectText(1), SectText(3), SectText(4),
                                                                SectText(6), SectText(7), SectText(9)};
  static constexpr int kDefaultPower = 400;

  // The defaults, then the preset of the seat's key; any other key changes nothing.
  static MpEftItem Construct(std::string_view sectKey);

  // Set by the creating handler after construction.
  std::string favouredKey;
  // Levels taken from an outsider's inner arts and moves.
  int sxfLevelCut = 0;
  int zsLevelCut = 0;
  // Fraction taken off every charge gain of an outsider's skills.
  float chargeCut = 0.0f;
  // Every hit an outsider takes counts as real.
  bool outsiderReal = false;
  // Fraction taken off the damage an outsider deals.
  float damageCut = 0.0f;
  // Fraction of its max HP each living favoured unit regains at a new round.
  float roundHeal = 0.0f;
  // Read by nothing; 100 at the first seat.
  int power = kDefaultPower;

  bool IsOutsider(std::string_view unitId) const { return unitId != favouredKey; }
};

}  // namespace game
