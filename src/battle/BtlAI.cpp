#include "battle/BtlAI.h"

#include "battle/BtlUnit.h"

namespace game {

BtlAI::BtlAI(BtlUnit* owner) : unit(owner) {}

}  // namespace game
