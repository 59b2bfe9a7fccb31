/*
 * Runs the holder's answer to a hit and hands the damage back unchanged, so whatever an art
 * achieves here is a side effect on the attacker, the holder or a side target. The identity
 * selects one case, and cases that need the attacker's data do nothing without it. Hits sent from
 * here are marked Rebound, which the MYFS case uses to recognise them.
 */
#include "skills/TJSkillReactC.h"

#include <algorithm>
#include <cstdlib>

#include "core/JumpColors.h"
#include "core/Utils.h"
#include "data/Truncate.h"
#include "data/UnitData.h"
#include "skills/SkillOwner.h"

namespace game {

namespace {
constexpr const char* kQknzText = "乾坤逆转";
}

int TJSkillReactC::OnDamage(SkillOwner* x, int b, DamageType /*damageType*/, AttackType t, Skill* /*skill*/) {
  if (b < 1) return 0;
  SkillOwner* h = Holder();
  UnitData* rec = h != nullptr ? h->GetUnitData() : nullptr;
  if (rec == nullptr) return b;
  UnitData* xr = x != nullptr ? x->GetUnitData() : nullptr;
  switch (GetIdentity()) {
    case TJEnum::SXF_JGHJ:
      if (xr == nullptr) break;
      if (ChanceHook4() && xr->GetStat2() > 0) {
        // Moves no more than the attacker has: with EvalHook6() at 10 and a stat of 6, 6 changes
        // sides.
        const int s = std::min(EvalHook6(), xr->GetStat2());
        x->AddDefBuff(-s);
        h->AddDefBuff(s);
      }
      break;
    case TJEnum::SXF_HXZ: {
      const int period = EvalHook7();
      // The zero test must come first, as the remainder by 0 is undefined. A period of 3 heals in
      // rounds 3, 6 and 9.
      if (period != 0 && Round() % period == 0) HealHolder(EvalHook6());
      break;
    }
    case TJEnum::SXF_TXXF:
      if (xr == nullptr) break;
      switch (Utils::RandomInt(0, 4)) {
        case 0:
          x->AddAtkBuff(-EvalHook6());
          break;
        case 1:
          x->AddDefBuff(-EvalHook6());
          break;
        case 2:
          x->AddSpdBuff(-EvalHook6());
          break;
        default:
          x->AddNlBuff(-EvalHook6());
          break;
      }
      break;
    case TJEnum::SXF_CYJY:
      if (xr != nullptr) x->AddAtkBuff(-EvalHook6());
      break;
    case TJEnum::SXF_MYFS:
      // Ignoring rebounds keeps one redirected hit from setting off the next.
      if (t == AttackType::Rebound) break;
      if (Utils::RandomInt(0, 10) >= 5) {
        if (SkillOwner* u = h->FindSideTarget(false)) {
          u->ResolveSkillHit(x, trunc::ToInt(GetHook1Percent() * static_cast<float>(b)), DamageType::Normal,
                             AttackType::Rebound, this);
        }
        HealHolder(trunc::ToInt(GetHook2Percent() * static_cast<float>(rec->GetMaxHp() - rec->GetCurrentHp())));
      }
      break;
    case TJEnum::SXF_QKNZ: {
      if (t != AttackType::Short || xr == nullptr) break;
      // Both values are read before any buff changes them. With 30 and 12 the net requests are -18
      // attack and +18 defence.
      const int s1 = xr->GetStat1();
      const int s2 = xr->GetStat2();
      x->AddAtkBuff(-s1);
      x->AddAtkBuff(s2);
      x->AddDefBuff(-s2);
      x->AddDefBuff(s1);
      const int diff = std::abs(xr->GetStat1() - xr->GetStat2());
      x->ResolveSkillHit(h, trunc::ToInt(GetHook1Percent() * static_cast<float>(diff)), DamageType::Normal,
                         AttackType::Rebound, this);
      x->Jump(JumpColors::Orange, 1.0f, kQknzText);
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
