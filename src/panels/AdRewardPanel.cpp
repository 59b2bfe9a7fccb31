/*
 * Counts the reward cooldown down to zero, frame time by frame time, and stores the next ready
 * time in RunState.
 */
#include "panels/AdRewardPanel.h"

#include "core/RunState.h"
#include "engine/Time.h"

namespace game {

void AdRewardPanel::StartCooldown() { cooldownLeft = kCooldownSeconds; }

void AdRewardPanel::TickCooldown() {
  if (cooldownLeft <= 0.0f) return;
  cooldownLeft -= engine::Time::DeltaTime();
  if (cooldownLeft < 0.0f) cooldownLeft = 0.0f;
}

void AdRewardPanel::StoreNextReadyTime(int64_t nowSeconds) {
  // Taken at 1000, this stores 1300.
  RunState::GetInstanceRun().SetRewardReadyTicks(nowSeconds + static_cast<int64_t>(kCooldownSeconds));
}

}  // namespace game
