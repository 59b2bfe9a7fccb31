#pragma once

// The shared colours of floating battle texts, in their fixed order.

#include <array>

#include "engine/Color.h"

namespace game {

struct JumpColors {
  static constexpr int kCount = 4;
  // 0 green (heals, cures), 1 red (damage, losses), 2 white, 3 gold (skill names).
  static const std::array<engine::Color, kCount> colors;
  // Colour n (0-based); out of range reads the first.
  static engine::Color Get(int index);
};

}  // namespace game
