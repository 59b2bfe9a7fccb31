/*
 * Refuses new stacks under an active ming and reports 10 points per stack: 5 stacks at factor 1.0
 * give 50.
 */
#include "skills/BufferXuan.h"

#include "data/Truncate.h"

namespace game {

void BufferXuan::Apply(int amount, bool spread) {
  if (!BearerHasActive(BufferHandle::Type::ming)) BufferTick::Apply(amount, spread);
}

int BufferXuan::GetEffectValue() { return trunc::ToInt(ResistFactor() * static_cast<float>(stacks) * 10.0f); }

}  // namespace game
