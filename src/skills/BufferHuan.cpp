/*
 * Refuses new stacks under an active ming, but recomputes rate from the present stacks either way.
 */
#include "skills/BufferHuan.h"

namespace game {

void BufferHuan::Apply(int amount, bool spread) {
  if (!BearerHasActive(BufferHandle::Type::ming)) BufferTick::Apply(amount, spread);
  rate = static_cast<float>(stacks) * 0.15f * ResistFactor();
}

}  // namespace game
