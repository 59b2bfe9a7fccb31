#pragma once

// Kinds of damage and attack shared by the damage pipeline, skills and status effects.

#include <cmath>

#include "data/Truncate.h"

namespace game {

enum class DamageType : int {
  Normal = 0,
  Real = 1,
  WuShang = 2,
};

enum class AttackType : int {
  Short = 0,
  Far = 1,
  Rebound = 2,  // skips the outgoing change and the incoming check
  Continue = 3,
};

// Nearest int, halves to even (the battle's named rounding).
inline int RoundHalfEven(float value) { return trunc::ToInt(std::nearbyint(value)); }

}  // namespace game
