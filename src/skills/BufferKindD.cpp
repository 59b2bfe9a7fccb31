/*
 * Caps the stacks at 15, where rate is 2.25; cappedRate stops at 1.0 from 7 stacks on.
 */
#include "skills/BufferKindD.h"

#include <algorithm>

namespace game {

void BufferKindD::Apply(int amount, bool /*spread*/) {
  stacks = std::min(stacks + amount, kStackMax);
  rate = static_cast<float>(stacks) * 0.15f;
  cappedRate = std::min(rate, 1.0f);
  RefreshIcon();
}

}  // namespace game
