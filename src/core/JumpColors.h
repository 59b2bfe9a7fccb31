#pragma once

// The five shared colours of floating battle texts, in their fixed order; callers pass them
// by name.

#include <array>

#include "engine/Color.h"

namespace game {

struct JumpColors {
  static const engine::Color Green;   // heals, item uses
  static const engine::Color Red;     // damage, no effect, a killer's note
  static const engine::Color Yellow;  // the hero's level-up
  static const engine::Color Orange;  // skill names, skill level-ups, rest, a fallen unit's note
  static const engine::Color White;   // extra actions

  static constexpr int kCount = 5;
  // The five in their order.
  static const std::array<engine::Color, kCount> colors;
};

}  // namespace game
