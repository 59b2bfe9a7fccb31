#include "skills/BufferDu.h"

#include <algorithm>

#include "battle/BtlCtl.h"
#include "battle/BtlUnit.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/TJSkill.h"

namespace game {

void BufferDu::Apply(int amount, bool spread) {
  if (BearerArt(TJEnum::SXF_CuiDu) != nullptr || BearerHasActive(BufferHandle::Type::jie)) return;
  BufferTick::Apply(amount, spread);
}

void BufferDu::OnTick() {
  BtlUnit* self = unit.Get();
  UnitData* record = Record();
  if (self == nullptr || record == nullptr) return;
  const int damage =
      trunc::ToInt(static_cast<float>(stacks) * 0.02f * static_cast<float>(record->GetCurrentHp()) * ResistFactor());
  self->TakeDamage(-damage, nullptr, nullptr, true, DamageType::Normal, false, false);
  BtlCtl* ctl = self->btlCtl.Get();
  if (ctl == nullptr) return;
  for (BtlUnit* other : ctl->ActiveUnits()) {
    if (other->id == self->id) continue;
    TJSkill* art = other->GetTjSkill(TJEnum::SXF_YDZ);
    if (art == nullptr) continue;
    if (Utils::RandomInt(0, 100) < art->EvalHook4()) {
      const int heal = std::max(1, trunc::ToInt(art->GetHook1Percent() * static_cast<float>(damage)));
      other->TakeDamage(heal, nullptr, nullptr, true, DamageType::Normal, false, false);
    }
  }
}

}  // namespace game
