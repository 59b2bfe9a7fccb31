#include "skills/BufferCounter.h"

#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/SkillOwner.h"

namespace game {

void BufferCounter::Apply(int amount, bool /*spread*/) {
  SkillOwner* self = unit.Get();
  if (self == nullptr) return;
  const int draw = Utils::RandomInt(0, 100);
  if (amount <= 0 || draw < self->GetShieldValue()) return;
  const int old = stacks;
  stacks += amount;
  if (old == 0) {
    OnApplied();
  } else {
    RefreshIcon();
  }
  ApplyTick();
}

// The cut is always worked out anew from all stacks, so stacks applied at different
// times hold back one share of stat 1, not a sum of shares.
void BufferCounter::ApplyTick() {
  SkillOwner* self = unit.Get();
  UnitData* record = Record();
  if (self == nullptr || record == nullptr) return;
  self->AddAtkBuff(takenStat1);
  const int taken = trunc::ToInt(static_cast<float>(stacks) * 0.03f * static_cast<float>(record->GetStat1()));
  takenStat1 = taken;
  self->AddAtkBuff(-taken);
}

void BufferCounter::Clear() {
  if (Record() != nullptr) unit.Get()->AddAtkBuff(takenStat1);
  takenStat1 = 0;
  BufferBase::Clear();
}

}  // namespace game
