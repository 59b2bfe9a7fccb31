#pragma once

// The second mode's advertisement reward screen (the controller's rewardLayout). So far its
// cooldown, counted while it is hidden, and the writer of the reward's ready time.

#include <cstdint>

#include "core/PanelBase.h"

namespace game {

class AdRewardPanel : public PanelBase {
 public:
  ENGINE_CLONEABLE(AdRewardPanel)

  // Seconds between two rewards.
  static constexpr float kCooldownSeconds = 300.0f;

  // When the mode's scene comes up: a full cooldown again.
  void StartCooldown();
  // One fixed step while the screen is hidden.
  void TickCooldown();
  bool CoolingDown() const { return cooldownLeft > 0.0f; }
  // A reward was taken at nowSeconds (Unix seconds, the server clock): the next is ready
  // one cooldown later. The countdown panels read this value.
  static void StoreNextReadyTime(int64_t nowSeconds);

  float cooldownLeft = 0.0f;
};

}  // namespace game
