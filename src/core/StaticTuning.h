#pragma once

// Process-wide tuning values, set once when the class is first used. Only uiScale is
// changed at run time (by the second-mode controller at its creation).

namespace game {

struct StaticTuning {
  // Screen width over the interface scaler's reference width: a pixel factor for
  // floating screen effects.
  static inline float uiScale = 1.0f;
  // The bag's limit for one of its item lists.
  static inline int bagListCap = 8;
  // The place-travel event offers its step only when its counter is 0 or a multiple.
  static inline int travelStepEvery = 5;
  // Play-time divisor of the second mode's first playthrough number.
  static inline int zhouMuSeconds = 2400;
  // Units a battle group may have on the map at once.
  static inline int groupUnitCap = 3;
  // Units on the battle map, all sides together, above which no reserve comes in.
  static inline int battleUnitCap = 7;
  // The hero's rank value from which a mission gives the hero's own reward item.
  static inline int heroItemRank = 7;

  // Back to the values above (the tests' shared reset); keep in step with them.
  static void ResetForTests() {
    uiScale = 1.0f;
    bagListCap = 8;
    travelStepEvery = 5;
    zhouMuSeconds = 2400;
    groupUnitCap = 3;
    battleUnitCap = 7;
    heroItemRank = 7;
  }
};

}  // namespace game
