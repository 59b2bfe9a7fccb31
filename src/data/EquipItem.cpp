// EquipItem: weapon stats with the power-tier factor, the player's weapon slots and the
// growth by copies held.

#include "data/EquipItem.h"

#include "core/GameCtl.h"
#include "data/PlayerData.h"
#include "data/RunningCtl.h"
#include "data/SkillSlotData.h"
#include "data/Truncate.h"

namespace game {

// The switch runs once per record and its result is cached, kNoSlot included, so weaponKind must
// be set before the first stat read; a later change would keep the old slot.
int EquipItem::GetKindSlot() const {
  if (kindSlot == kSlotNotComputed) {
    switch (weaponKind) {
      case SkillEnum::Jian:
        kindSlot = 0;
        break;
      case SkillEnum::Dao:
        kindSlot = 1;
        break;
      case SkillEnum::Qiang:
        kindSlot = 2;
        break;
      case SkillEnum::ShouTao:
        kindSlot = 3;
        break;
      case SkillEnum::HuWan:
        kindSlot = 4;
        break;
      case SkillEnum::Nu:
        kindSlot = 5;
        break;
      default:
        kindSlot = kNoSlot;
        break;
    }
  }
  return kindSlot;
}

const SkillSlotData* EquipItem::Slot() const {
  const int slot = GetKindSlot();
  // The negative test catches kNoSlot before the cast to size_t would turn it into a huge index.
  if (slot < 0 || owner == nullptr) return nullptr;
  const auto index = static_cast<size_t>(slot);
  if (index >= owner->skillSlots.size()) return nullptr;
  return owner->skillSlots[index].get();
}

float EquipItem::GetLevelFactor(float f) const {
  // The running game's tier; the record's default tier when no game runs.
  int tier = 1;
  if (GameCtl* ctl = RunningCtl::Get(); ctl != nullptr && ctl->playerData) {
    tier = ctl->playerData->powerTier;
  }
  // Up to tier 1 the tier itself is the factor and f is ignored. Above that f scales it: tier 3
  // with f 1.0 gives 4 × 0.5 = 2.0.
  if (tier <= 1) return static_cast<float>(tier);
  return static_cast<float>(tier + 1) * 0.5f * f;
}

int EquipItem::ApplyGrowth(int v) const {
  if (grade < kGrowthGrade) return v;
  const float c = static_cast<float>(count);
  // The multiplier rises with copies but levels off: 20 copies give 20/40 × 3 + 1 = 2.5, 130 give
  // 130/260 × 2.6 + 3.4 = 4.7, and it stays below 6.
  const float m = count <= 80 ? c / (c + 20.0f) * 3.0f + 1.0f : c / (c + 130.0f) * 2.6f + 3.4f;
  return trunc::ToInt(static_cast<float>(v) * m);
}

int EquipItem::GetEquipStatA() const {
  const SkillSlotData* slot = Slot();
  // Tier first, then copies, cutting to int after each step: attack 100 at tier 3 with 20 copies
  // of grade 4 gives 200, then 500. The slot's bonus is added afterwards, so neither factor
  // multiplies it.
  const int grown = ApplyGrowth(trunc::ToInt(GetLevelFactor(1.0f) * static_cast<float>(attack)));
  return (slot ? slot->GetStoredInt5() : 0) + grown;
}

int EquipItem::GetEquipStatB() const {
  const SkillSlotData* slot = Slot();
  const int grown = ApplyGrowth(trunc::ToInt(GetLevelFactor(0.35f) * static_cast<float>(pierce)));
  return (slot ? slot->GetSkillValue() : 0) + grown;
}

// Hit, like crit and life steal below, is the plain field plus the slot's bonus, without tier or
// copy growth.
int EquipItem::GetEquipStatE() const {
  const SkillSlotData* slot = Slot();
  return (slot ? slot->GetStoredInt7() : 0) + hit;
}

int EquipItem::GetEquipStatC() const {
  const SkillSlotData* slot = Slot();
  return (slot ? slot->GetStoredInt6() : 0) + crit;
}

int EquipItem::GetEquipStatD() const {
  const SkillSlotData* slot = Slot();
  return (slot ? slot->GetStoredInt8() : 0) + lifeSteal;
}

std::string EquipItem::GetDesc() const {
  std::string text = desc;
  auto add = [&text](std::string_view label, int value, std::string_view unit) {
    // Stats of zero or less leave no line; each label brings its own line break.
    if (value > 0) text += std::string(label) + std::to_string(value) + std::string(unit);
  };
  add(kAttackLabel, GetEquipStatA(), "");
  add(kLifeStealLabel, GetEquipStatD(), kPercent);
  add(kPierceRateLabel, GetStoredInt7(), kPercent);
  add(kPierceLabel, GetEquipStatB(), "");
  add(kHitLabel, GetEquipStatE(), "");
  add(kCritLabel, GetEquipStatC(), kPercent);
  if (grade >= kGrowthGrade) text += kGrowthSuffix;
  return text;
}

}  // namespace game
