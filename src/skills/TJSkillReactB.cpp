/*
 * Gives certain arts a bonus to the holder's own hit roll and lets two of them answer a successful
 * evade. OnDamageTaken works out the bonus from the identity and passes it to RollSkillHit.
 * OnEvade acts only when told that the attack was evaded. Without a holder or its unit data
 * neither does anything.
 */
#include "skills/TJSkillReactB.h"

#include <algorithm>
#include <cstdlib>

#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/BufferBase.h"
#include "skills/SkillOwner.h"

namespace game {

bool TJSkillReactB::OnDamageTaken(SkillOwner* x, int b, DamageType damageType, AttackType t, Skill* skill,
                                  bool alreadyEvaded) {
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (x == nullptr || rec == nullptr) return false;
  int v = 0;
  // A Continue attack gets no bonus, but the roll below still happens with v at 0.
  if (t != AttackType::Continue) {
    switch (GetIdentity()) {
      case TJEnum::SXF_MDZ:
        v = EvalHook4();
        break;
      case TJEnum::SXF_YW: {
        UnitData* xr = x->GetUnitData();
        // The gap counts in both directions: values 30 and 50 at 0.5 give 10, capped by
        // EvalHook6().
        const int diff = xr != nullptr ? std::abs(rec->GetStat3() - xr->GetStat3()) : 0;
        v = std::min(trunc::ToInt(GetHook1Percent() * static_cast<float>(diff)), EvalHook6());
        break;
      }
      case TJEnum::SXF_YHS:
        v = trunc::ToInt((1.0f - rec->GetHpRatio()) * static_cast<float>(EvalHook4()));
        break;
      case TJEnum::SXF_BaoZou:
        v = trunc::ToInt(rec->GetHpRatio() * static_cast<float>(EvalHook4()));
        break;
      default:
        break;
    }
  }
  const int left = h->RollSkillHit(x, b, v, damageType, t, skill);
  // An earlier evade stands even if this roll leaves damage.
  return left < 1 || alreadyEvaded;
}

void TJSkillReactB::OnEvade(SkillOwner* x, bool evaded) {
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (!evaded || rec == nullptr) return;
  switch (GetIdentity()) {
    case TJEnum::SXF_MDZ:
      if (x != nullptr) x->GetBuffer(BufferHandle::Type::du)->Apply(EvalHook6(), false);
      break;
    case TJEnum::SXF_BaoZou:
      h->AddAtkBuff(trunc::ToInt(GetHook1Percent() * static_cast<float>(rec->GetStat1())));
      h->AddSpdBuff(trunc::ToInt(GetHook1Percent() * static_cast<float>(rec->GetStat3())));
      break;
    default:
      break;
  }
}

}  // namespace game
