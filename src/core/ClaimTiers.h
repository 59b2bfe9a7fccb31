#pragma once

// The claims each level of the reward track takes at an upgrade level: the track's rule
// (RewardTrack::ClaimsMarked), which the main screen's red dot counts by too.

namespace game::ClaimTiers {

// 1 -> 1, 2 -> 3, 3 -> 6; 0 at any other upgrade level.
constexpr int ClaimsMarked(int upgradeLevel) {
  switch (upgradeLevel) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 6;
    default:
      return 0;
  }
}

}  // namespace game::ClaimTiers
