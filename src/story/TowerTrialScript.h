#pragma once

// The tower trial of the second mode. So far its two process-wide flags, which the mode's
// controller resets when it is made and its buttons read.

namespace game {

class TowerTrialScript {
 public:
  // The player may use the pack and team screens.
  static inline bool freeToAct = true;
  // A trial is under way.
  static inline bool trialRunning = false;
};

}  // namespace game
