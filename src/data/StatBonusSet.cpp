/*
 * Sets the five per-level gains together; Construct zeroes them through SetAll.
 */
#include "data/StatBonusSet.h"

namespace game {

void StatBonusSet::Construct() { SetAll(0, 0, 0, 0, 0); }

void StatBonusSet::SetAll(int hp, int atk, int def, int spd, int nl) {
  hpGrowth = hp;
  atkGrowth = atk;
  defGrowth = def;
  spdGrowth = spd;
  nlGrowth = nl;
}

}  // namespace game
