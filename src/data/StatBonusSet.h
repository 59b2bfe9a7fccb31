#pragma once

namespace game {

// Gains per level of a unit's HP and four main stats.
class StatBonusSet {
 public:
  int hpGrowth = 0;
  int atkGrowth = 0;
  int defGrowth = 0;
  int spdGrowth = 0;
  int nlGrowth = 0;

  void Construct();
  void SetAll(int hp, int atk, int def, int spd, int nl);
};

}  // namespace game
