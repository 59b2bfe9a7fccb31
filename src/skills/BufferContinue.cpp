/*
 * Takes 1.5 percent of the bearer's current HP per stack, delivered as a Continue hit.
 */
#include "skills/BufferContinue.h"

#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/SkillOwner.h"

namespace game {

void BufferContinue::ApplyTickDamage() {
  SkillOwner* self = unit.Get();
  UnitData* record = Record();
  if (stacks <= 0 || self == nullptr || record == nullptr) return;
  // 10 stacks give a rate of 0.15; ResistFactor plays no part in this kind.
  rate = static_cast<float>(stacks) * 0.015f;
  self->ResolveSkillHit(nullptr, trunc::ToInt(rate * static_cast<float>(record->GetCurrentHp())), DamageType::Normal,
                        AttackType::Continue, nullptr, false);
}

}  // namespace game
