#pragma once

// A battle's sect-effect record: it weakens every unit's skills but one unit's.

#include <string>

namespace game {

class MpEftItem {
 public:
  // The one unit the cuts leave alone.
  std::string exemptUnitId;
  // Levels taken from inner arts and from moves.
  int sxfLevelCut = 0;
  int zsLevelCut = 0;
  // Fraction taken from charge gains.
  float chargeCut = 0.0f;
};

}  // namespace game
