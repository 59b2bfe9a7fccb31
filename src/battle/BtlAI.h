#pragma once

// The decision of one action of a battle unit. So far its making with its unit and the two
// flags the loop and the panel set; the decisions grow here.

#include "engine/Ref.h"

namespace game {

class BtlUnit;

class BtlAI {
 public:
  explicit BtlAI(BtlUnit* owner);

  engine::Ref<BtlUnit> unit;
  // The AI plays the hero.
  bool isAuto = false;
  // Attacks allowed.
  bool canAttack = true;
};

}  // namespace game
