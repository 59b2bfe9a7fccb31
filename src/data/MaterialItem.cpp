// MaterialItem: the battle use of heals, cures and effects; the first set field wins.

#include "data/MaterialItem.h"

#include "data/ItemUseTarget.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/BufferBase.h"

namespace game {

namespace {

using Kind = BufferHandle::Type;

using Colour = ItemUseTarget::UseColour;

// A unit without the effect of this kind is passed over silently; UseOn still reports the item as
// used.
void SetDuration(ItemUseTarget& unit, Kind kind, int turns) {
  if (BufferBase* effect = unit.GetUseTargetBuffer(kind)) effect->SetDuration(turns);
}

void ClearEffect(ItemUseTarget& unit, Kind kind) {
  if (BufferBase* effect = unit.GetUseTargetBuffer(kind)) effect->Clear();
}

}  // namespace

// Returns true as soon as one branch has run, false for no target or no set field. Only one branch
// acts: with both healPercent and jieTurns set, the item heals and du stays.
bool MaterialItem::UseOn(ItemUseTarget* target) {
  if (target == nullptr) return false;
  if (healPercent >= 1) {
    UnitData* record = target->GetUseTargetRecord();
    if (record == nullptr) return false;
    const int missing = record->GetMaxHp() - record->GetCurrentHp();
    // The share is taken of the HP lost, not of the maximum, and the fraction is dropped: 50
    // percent with 75 missing gives 37. At full HP the heal is 0, yet the item counts as used.
    const int heal = trunc::ToInt(static_cast<float>(healPercent) / 100.0f * static_cast<float>(missing));
    target->ShowUseJump(Colour::Green, id);
    target->TakeUseHeal(heal);
    return true;
  }
  if (zuiTurns >= 1) {
    target->ShowUseJump(Colour::Red, id);
    if (BufferBase* effect = target->GetUseTargetBuffer(Kind::zui)) {
      effect->SetDuration(zuiTurns);
      // The turns are set before the effect is applied with the item's amount.
      effect->Apply(GetAmount(), false);
    }
    return true;
  }
  if (jieTurns >= 1) {
    target->ShowUseJump(Colour::Green, std::string(kCureText));
    SetDuration(*target, Kind::jie, jieTurns);
    ClearEffect(*target, Kind::du);
    return true;
  }
  if (mingTurns >= 1) {
    target->ShowUseJump(Colour::Green, std::string(kCureText));
    SetDuration(*target, Kind::ming, mingTurns);
    ClearEffect(*target, Kind::xuan);
    ClearEffect(*target, Kind::huan);
    return true;
  }
  if (hanTurns >= 1) {
    target->ShowUseJump(Colour::Green, std::string(kCureText));
    SetDuration(*target, Kind::han, hanTurns);
    ClearEffect(*target, Kind::shang);
    ClearEffect(*target, Kind::huo);
    return true;
  }
  return false;
}

}  // namespace game
