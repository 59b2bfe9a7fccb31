#include "skills/TJSkillReactC.h"

#include <algorithm>
#include <cstdlib>

#include "battle/BtlCtl.h"
#include "battle/BtlGroup.h"
#include "battle/BtlUnit.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"

namespace game {

namespace {
constexpr const char* kQknzText = "乾坤逆转";
}

int TJSkillReactC::OnDamage(BtlUnit* x, int b, DamageType /*damageType*/, AttackType t, Skill* /*skill*/) {
  if (b < 1) return 0;
  BtlUnit* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr) return b;
  UnitData* xr = x != nullptr ? x->GetUnitData() : nullptr;
  switch (GetIdentity()) {
    case TJEnum::SXF_JGHJ:
      if (xr == nullptr) break;
      if (ChanceHook4() && xr->GetStat2() > 0) {
        const int s = std::min(EvalHook6(), xr->GetStat2());
        x->AddStat2(-s);
        h->AddStat2(s);
      }
      break;
    case TJEnum::SXF_HXZ: {
      const int period = EvalHook7();
      if (period != 0 && Round() % period == 0) HealHolder(EvalHook6());
      break;
    }
    case TJEnum::SXF_TXXF:
      if (xr == nullptr) break;
      switch (Utils::RandomInt(0, 4)) {
        case 0:
          x->AddStat1(-EvalHook6());
          break;
        case 1:
          x->AddStat2(-EvalHook6());
          break;
        case 2:
          x->AddStat3(-EvalHook6());
          break;
        default:
          x->AddStat4(-EvalHook6());
          break;
      }
      break;
    case TJEnum::SXF_CYJY:
      if (xr != nullptr) x->AddStat1(-EvalHook6());
      break;
    case TJEnum::SXF_MYFS:
      if (t == AttackType::Rebound) break;
      if (Utils::RandomInt(0, 10) >= 5) {
        if (BtlUnit* u = h->group != nullptr ? h->group->FindTarget(h) : nullptr) {
          u->ResolveIncomingAttack(x, trunc::ToInt(GetHook1Percent() * static_cast<float>(b)), DamageType::Normal,
                                   AttackType::Rebound, this);
        }
        HealHolder(trunc::ToInt(GetHook2Percent() * static_cast<float>(rec->GetMaxHp() - rec->GetCurrentHp())));
      }
      break;
    case TJEnum::SXF_QKNZ: {
      if (t != AttackType::Short || xr == nullptr) break;
      const int s1 = xr->GetStat1();
      const int s2 = xr->GetStat2();
      x->AddStat1(-s1);
      x->AddStat1(s2);
      x->AddStat2(-s2);
      x->AddStat2(s1);
      const int diff = std::abs(xr->GetStat1() - xr->GetStat2());
      x->ResolveIncomingAttack(h, trunc::ToInt(GetHook1Percent() * static_cast<float>(diff)), DamageType::Normal,
                               AttackType::Rebound, this);
      x->Jump(3, 1.0f, kQknzText);
      break;
    }
    case TJEnum::SXF_QYGQ:
      SetStoredAmount(GetStoredAmount() + b);
      break;
    default:
      break;
  }
  return b;
}

}  // namespace game
