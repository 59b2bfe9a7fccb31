/*
 * Runs the shared path by which an application becomes stacks. It may first pass a copy to another
 * unit, then tries the shield draw, the strength limit and two inner arts, each of which can end
 * it. What survives is added up to the cap and entered in the schedule under the current duration.
 */
#include "skills/BufferTick.h"

#include "core/Utils.h"
#include "data/BWItem.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/SkillOwner.h"
#include "skills/TJSkill.h"

namespace game {

void BufferTick::CreateIcon(const std::string& text) {
  // Set before the base builds the icon, so the colour is known by then.
  redIcon = true;
  BufferBase::CreateIcon(text);
  RefreshIcon();
}

void BufferTick::Apply(int amount, bool spread) {
  UnitData* record = Record();
  SkillOwner* self = unit.Get();
  if (record == nullptr || self == nullptr || record->damageScaled) return;

  // A QKD treasure passes the same application on to one other unit of the battle, under
  // that unit's own rules; this unit's application goes on regardless.
  if (!spread) {
    const auto& treasure = record->GetBaoWu();
    if (treasure->chargesLeft > 0 && treasure->bwType == BWType::QKD) {
      spreadTargets.clear();
      for (SkillOwner* u : self->BattleAllUnits()) {
        if (u->GetSkillOwnerId() != self->GetSkillOwnerId()) spreadTargets.emplace_back(u);
      }
      if (!spreadTargets.empty()) {
        const int pick = Utils::RandomInt(0, static_cast<int>(spreadTargets.size()));
        SkillOwner* other = spreadTargets[static_cast<size_t>(pick)].Get();
        // The virtual Apply runs the other unit's own blocks for this kind, and passing true stops
        // the copy from spreading again.
        if (other != nullptr && other->GetSkillOwnerBuffers() != nullptr) other->GetBuffer(kind)->Apply(amount, true);
      }
    }
  }

  if (Utils::RandomInt(0, 100) < self->GetShieldValue()) return;
  // Too strong an application is ignored, not cut to the cap.
  if (amount >= stackCap) return;
  // When this art's draw succeeds, it replaces the stacks with a call worth its hook 6.
  if (TJSkill* art = BearerArt(TJEnum::SXF_CMXF); art != nullptr && Utils::RandomInt(0, 100) < art->EvalHook4()) {
    self->TakeSkillDamage(art->EvalHook6(), nullptr, nullptr, true, DamageType::Normal, false, false);
    return;
  }
  if (TJSkill* art = BearerArt(TJEnum::SXF_BYZQ); art != nullptr && Utils::RandomInt(0, 100) < art->EvalHook4()) {
    self->TakeSkillDamage(trunc::ToInt(static_cast<float>(record->GetMaxHp()) * 0.01f), nullptr, nullptr, true,
                          DamageType::Normal, false, false);
    return;
  }
  duration = 2;
  // Must run before stacks grows, since zero stacks is what marks a fresh effect that needs its
  // icon.
  if (stacks <= 0) OnApplied();
  // With a cap of 15 and 10 stacks held, an amount of 8 adds 5; only those 5 are scheduled, so the
  // schedule matches the stacks really gained.
  const int added = stacks + amount > stackCap ? stackCap - stacks : amount;
  stacks += added;
  schedule[duration] += added;
  RefreshIcon();
}

}  // namespace game
