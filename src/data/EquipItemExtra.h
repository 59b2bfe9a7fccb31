#pragma once

// A hidden weapon (weapon kind Aq): the catalogue makes every one as this kind; each
// throw in battle takes one from its count.

#include "data/EquipItem.h"

namespace game {

class EquipItemExtra : public EquipItem {};

}  // namespace game
