// MaterialItem: the battle use of heals, cures and effects; the first set field wins.

#include "data/MaterialItem.h"

#include "battle/BtlUnit.h"
#include "core/JumpColors.h"
#include "data/BattleTypes.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/BufferBase.h"
#include "skills/BufferHandle.h"

namespace game {

namespace {

using Kind = BufferHandle::Type;

void SetDuration(BtlUnit& unit, Kind kind, int turns) {
  if (BufferBase* effect = unit.GetBuffer(kind)) effect->SetDuration(turns);
}

void ClearEffect(BtlUnit& unit, Kind kind) {
  if (BufferBase* effect = unit.GetBuffer(kind)) effect->Clear();
}

}  // namespace

bool MaterialItem::UseOn(BtlUnit* target) {
  if (target == nullptr) return false;
  if (healPercent >= 1) {
    UnitData* record = target->GetUnitData();
    if (record == nullptr) return false;
    const int missing = record->GetMaxHp() - record->GetCurrentHp();
    const int heal = trunc::ToInt(static_cast<float>(healPercent) / 100.0f * static_cast<float>(missing));
    target->Jump(JumpColors::Green, 1.0f, id);
    target->TakeDamage(heal, nullptr, nullptr, true, DamageType::Normal, false, false);
    return true;
  }
  if (zuiTurns >= 1) {
    target->Jump(JumpColors::Red, 1.0f, id);
    if (BufferBase* effect = target->GetBuffer(Kind::zui)) {
      effect->SetDuration(zuiTurns);
      effect->Apply(GetAmount(), false);
    }
    return true;
  }
  if (jieTurns >= 1) {
    target->Jump(JumpColors::Green, 1.0f, std::string(kCureText));
    SetDuration(*target, Kind::jie, jieTurns);
    ClearEffect(*target, Kind::du);
    return true;
  }
  if (mingTurns >= 1) {
    target->Jump(JumpColors::Green, 1.0f, std::string(kCureText));
    SetDuration(*target, Kind::ming, mingTurns);
    ClearEffect(*target, Kind::xuan);
    ClearEffect(*target, Kind::huan);
    return true;
  }
  if (hanTurns >= 1) {
    target->Jump(JumpColors::Green, 1.0f, std::string(kCureText));
    SetDuration(*target, Kind::han, hanTurns);
    ClearEffect(*target, Kind::shang);
    ClearEffect(*target, Kind::huo);
    return true;
  }
  return false;
}

}  // namespace game
