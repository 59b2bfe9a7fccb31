/*
 * Turns wound stacks into a healing cut, refreshed even when han blocks the new stacks, and turns
 * a given stack count into damage.
 */
#include "skills/BufferShang.h"

#include <algorithm>

#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/SkillOwner.h"

namespace game {

void BufferShang::Apply(int amount, bool spread) {
  if (!BearerHasActive(BufferHandle::Type::han)) BufferTick::Apply(amount, spread);
  // The cap bites from 13 stacks on: 0.91 becomes 0.9.
  rate = std::min(static_cast<float>(stacks) * 0.07f, 0.9f);
}

void BufferShang::ApplyTableValue(int amount) {
  SkillOwner* self = unit.Get();
  UnitData* record = Record();
  if (self == nullptr || record == nullptr) return;
  // At a ResistFactor of 1.0, 10 stacks cost 15 percent of maximum HP, and 14 or more cost 20.
  const float factor = std::min(static_cast<float>(amount) * 0.015f * ResistFactor(), 0.2f);
  self->ResolveSkillHit(nullptr, trunc::ToInt(factor * static_cast<float>(record->GetMaxHp())), DamageType::Normal,
                        AttackType::Continue, nullptr, false);
}

}  // namespace game
