/*
 * Gates new poison behind two blocks, then drains current HP on each tick and lets holders of
 * SXF_YDZ heal from that drain.
 */
#include "skills/BufferDu.h"

#include <algorithm>

#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/SkillOwner.h"
#include "skills/TJSkill.h"

namespace game {

void BufferDu::Apply(int amount, bool spread) {
  if (BearerArt(TJEnum::SXF_CuiDu) != nullptr || BearerHasActive(BufferHandle::Type::jie)) return;
  BufferTick::Apply(amount, spread);
}

void BufferDu::OnTick() {
  SkillOwner* self = unit.Get();
  UnitData* record = Record();
  if (self == nullptr || record == nullptr) return;
  // 5 stacks at a ResistFactor of 1.0 take about a tenth of current HP, so the loss shrinks as HP
  // falls.
  const int damage =
      trunc::ToInt(static_cast<float>(stacks) * 0.02f * static_cast<float>(record->GetCurrentHp()) * ResistFactor());
  self->TakeSkillDamage(-damage, nullptr, nullptr, true, DamageType::Normal, false, false);
  for (SkillOwner* other : self->BattleActiveUnits()) {
    if (other->GetSkillOwnerId() == self->GetSkillOwnerId()) continue;
    TJSkill* art = other->GetTjSkill(TJEnum::SXF_YDZ);
    if (art == nullptr) continue;
    if (Utils::RandomInt(0, 100) < art->EvalHook4()) {
      // The floor of 1 keeps a small tick useful: damage 2 at 0.3 gives 0.6, which still heals 1.
      const int heal = std::max(1, trunc::ToInt(art->GetHook1Percent() * static_cast<float>(damage)));
      other->TakeSkillDamage(heal, nullptr, nullptr, true, DamageType::Normal, false, false);
    }
  }
}

}  // namespace game
