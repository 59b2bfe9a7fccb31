/*
 * Refuses new stacks under an active han, recomputes rate either way, and clears itself on a tick
 * without stacks.
 */
#include "skills/BufferHuo.h"

namespace game {

void BufferHuo::Apply(int amount, bool spread) {
  if (!BearerHasActive(BufferHandle::Type::han)) BufferTick::Apply(amount, spread);
  rate = static_cast<float>(stacks) * 0.1f * ResistFactor();
}

void BufferHuo::OnTick() {
  if (stacks < 1) Clear();
}

}  // namespace game
