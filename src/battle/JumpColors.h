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

  // The shared colours by name.
  static const engine::Color Green;
  static const engine::Color Red;
  static const engine::Color Yellow;  // the hero's level-up
  static const engine::Color Orange;  // skill level-ups, skill names
  static const engine::Color White;
};

}  // namespace game
