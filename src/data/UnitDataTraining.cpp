// The steps of the hero's training at a training ground.

#include "core/Utils.h"
#include "data/UnitData.h"
#include "skills/Skill.h"

namespace game {

// The limit is tested before adding, so false means nothing changed.
bool UnitData::TryStatPoint(int amount) {
  if (GetCappedStat() > 999) return false;
  AddBaseStatPoints5(amount);
  return true;
}

std::shared_ptr<Skill> UnitData::TrySkillGain(const SkillList& zs, const SkillList& sxf, int a, int b) {
  // The upper bound is exclusive, as the index draws below rely on, so rolls 0 to 5 of 0 to 9 end
  // here: six tries in ten give nothing.
  if (Utils::RandomInt(0, 10) <= 5) return nullptr;
  if (a > 0 && !zs.empty()) {
    const std::shared_ptr<Skill>& move = zs[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(zs.size())))];
    // A null or level 6 pick is not redrawn; control falls through to the second list.
    if (move && move->GetLevel() < 6) {
      move->AddExp(a);
      return move;
    }
  }
  if (b <= 0 || sxf.empty()) return nullptr;
  const std::shared_ptr<Skill>& art = sxf[static_cast<size_t>(Utils::RandomInt(0, static_cast<int>(sxf.size())))];
  if (!art || art->GetLevel() > 5) return nullptr;
  art->AddExp(b);
  return art;
}

// Returns the index drawn, which also tells the caller which entry of amounts applied. The index
// comes back even when AddProficiency ignores the unit.
int UnitData::RaiseRandomStat(const std::array<int, 7>& amounts) {
  const int i = Utils::RandomInt(0, 7);
  const int amount = amounts[static_cast<size_t>(i)];
  switch (i) {
    case 0:
      AddStoredInt40(amount);
      break;
    case 1:
      AddStoredInt41(amount);
      break;
    case 2:
      AddStoredInt42(amount);
      break;
    case 3:
      AddStoredInt43(amount);
      break;
    case 4:
      AddStoredInt44(amount);
      break;
    case 5:
      AddStoredInt45(amount);
      break;
    default:
      AddStoredInt46(amount);
      break;
  }
  return i;
}

}  // namespace game
