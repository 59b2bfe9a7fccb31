/*
 * Derives a slot's level and progress from its raw experience, and maps bonus kind numbers onto
 * the five bonus fields. The level is not stored: each call works it out again from exp and the
 * owner's cap, so a changed cap takes effect at once.
 */
#include "data/SkillSlotData.h"

#include <algorithm>

#include "core/Utils.h"
#include "data/PlayerData.h"
#include "data/SxCls.h"

namespace game {

// Leaves exp, slotName and weaponKind as they are.
void SkillSlotData::Construct(PlayerData* ownerRecord) {
  atk = crt = hit = suck = pie = 0;
  owner = ownerRecord;
}

int SkillSlotData::LevelCap() const { return owner != nullptr ? owner->skillLevelCap : 1; }

// With 946 per level, exp 2000 gives 2000 / 946 + 1 = 3, or the cap if that is lower.
int SkillSlotData::GetSkillLevel() const { return std::min(exp / expPerLevel + 1, LevelCap()); }

int SkillSlotData::AddSkillExp(int amount) {
  if (amount < 1) return 0;
  const int before = GetSkillLevel();
  exp += amount;
  const int cap = LevelCap();
  if (GetSkillLevel() >= cap) exp = cap * expPerLevel;
  return GetSkillLevel() - before;
}

std::string SkillSlotData::GetSkillProgressText() const {
  const float percent = static_cast<float>(exp % expPerLevel) / static_cast<float>(expPerLevel) * 100.0f;
  return Utils::FormatFixed(static_cast<double>(percent), 2);
}

int SkillSlotData::GetBonusValue(int sxCls) const {
  switch (static_cast<SxCls>(sxCls)) {
    case SxCls::atk:
      return atk;
    case SxCls::hit:
      return hit;
    case SxCls::crt:
      return crt;
    case SxCls::suck:
      return suck;
    case SxCls::pie:
      return pie;
  }
  // A number outside SxCls ends here; SetBonusValue ignores such a number.
  return 0;
}

void SkillSlotData::SetBonusValue(int sxCls, int value) {
  switch (static_cast<SxCls>(sxCls)) {
    case SxCls::atk:
      atk = value;
      break;
    case SxCls::hit:
      hit = value;
      break;
    case SxCls::crt:
      crt = value;
      break;
    case SxCls::suck:
      suck = value;
      break;
    case SxCls::pie:
      pie = value;
      break;
  }
}

}  // namespace game
